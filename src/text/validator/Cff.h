// The CFF table: stb_truetype's buffer reads over it, its INDEX and DICT walk, and the Type 2
// charstring interpreter that draws its glyphs.
#pragma once

#include "text/validator/FontBytes.h"

namespace pinewhistle::validator {

// stb_truetype's stbtt__buf over the CFF table: the same cursor arithmetic, with its offset
// taken from the table's start.
struct CffBuf {
    std::uint64_t offset = 0;
    int size = 0;
    int cursor = 0;
};

// stb_truetype reads CFF data through a buffer it declares 512 MiB long. This replays those
// reads step by step with stb_truetype's own arithmetic, and fails where one would leave the
// table, overflow an int, trip an assertion or run without end.
struct CffFont {
    ByteRange table;
    // The bound on every coordinate a charstring reaches.
    int limit = 0;
    // Set for good by the first read that stb_truetype could not make safely.
    bool failed = false;

    static constexpr int kDeclaredSize = 512 * 1024 * 1024;

    CffBuf whole{0, kDeclaredSize, 0};
    CffBuf subrs;
    CffBuf gsubrs;
    CffBuf charstrings;
    CffBuf fontDicts;
    CffBuf fdSelect;

    int Fail();

    // stbtt__buf_get8, _peek8, _seek, _skip, _get and _range.
    std::uint8_t Get8(CffBuf& b);
    std::uint8_t Peek8(const CffBuf& b);
    void Seek(CffBuf& b, std::int64_t to);
    void Skip(CffBuf& b, int by);
    std::uint32_t Get(CffBuf& b, int n);
    static CffBuf Range(const CffBuf& b, std::int64_t o, std::int64_t s);

    // stbtt__cff_get_index, _int, _skip_operand, stbtt__dict_get, _get_ints, and
    // stbtt__cff_index_count, _index_get.
    CffBuf GetIndex(CffBuf& b);
    std::uint32_t CffInt(CffBuf& b);
    void SkipOperand(CffBuf& b);
    CffBuf DictGet(CffBuf& b, int key);
    void DictGetInts(CffBuf& b, int key, std::uint32_t* out, int count);
    int IndexCount(CffBuf& b);
    CffBuf IndexGet(CffBuf b, int i);

    // stbtt__get_subrs, the CFF part of stbtt_InitFont, stbtt__get_subr and
    // stbtt__cid_get_glyph_subrs.
    CffBuf GetSubrs(CffBuf cff, CffBuf fontDict);
    bool Init();
    CffBuf GetSubr(CffBuf index, int n);
    CffBuf CidGlyphSubrs(int glyph);

private:
    std::uint8_t Byte(const CffBuf& b);
};

// One glyph's charstring runs in stb_truetype without a fault (Charstring.cpp).
bool CharstringIsSafe(CffFont& font, int glyph);

// The CFF table initialises as stbtt_InitFont reads it and every glyph's charstring is safe.
bool CffGlyphsAreSafe(ByteRange cff, int limit, std::span<const int> glyphs);

} // namespace pinewhistle::validator
