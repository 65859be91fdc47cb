// Decides whether a font file's bytes are safe to hand to stb_truetype, which trusts every offset
// inside a font. Checks exactly what stb_truetype reads for this engine: the table directory, the
// tables stbtt_InitFont locates, the cmap subtable it selects, horizontal metrics, and the outline
// of every glyph that a code point from 0 to 255 reaches and of the missing glyph, TrueType and
// CFF alike; and apart from that, for the UTF-8 path, the same for every code point up to
// U+10FFFF and the kern or GPOS pair adjustments of any two glyphs.
#pragma once

#include "text/validator/Limits.h"

#include <vector>

namespace pinewhistle {

class FontValidator {
public:
    // The limits of validator/Limits.h that a caller builds fonts against.
    static constexpr int kMaxExtentInFontHeights = validator::kMaxExtentInFontHeights;
    static constexpr int kMaxGlyphVertices = validator::kMaxGlyphVertices;
    static constexpr int kMaxCompositeDepth = validator::kMaxCompositeDepth;
    static constexpr int kMaxCompositeParts = validator::kMaxCompositeParts;
    static constexpr int kMaxCharstringOperations = validator::kMaxCharstringOperations;

    // True when stb_truetype, initialised on these bytes at offset 0, reads only inside them for
    // everything the engine asks of it. False for anything else: damaged, truncated, foreign, or
    // using a part of the format stb_truetype cannot handle (it would assert or loop).
    [[nodiscard]] static bool IsSafe(const std::vector<unsigned char>& bytes);
    // IsSafe, and stb_truetype also reads only inside the bytes for any code point up to U+10FFFF
    // (its glyph's advance and outline) and for the pair adjustment of any two glyphs. A font
    // that IsSafe accepts and this refuses (a damaged GPOS table, a broken glyph only a CJK code
    // point reaches) is drawn by the UTF-8 path as Latin-1, unkerned.
    [[nodiscard]] static bool CoversUnicode(const std::vector<unsigned char>& bytes);
    // CoversUnicode, and the same for every glyph of the font, not only those a code point
    // reaches: the glyphs the shaper may substitute (ligatures, contextual forms). A font this
    // refuses is set one glyph per code point even where the shaper would shape it.
    [[nodiscard]] static bool CoversEveryGlyph(const std::vector<unsigned char>& bytes);

    // What a check covers.
    enum class Scope { ByteValues, Unicode, EveryGlyph };

private:
    static bool Check(const std::vector<unsigned char>& bytes, Scope scope);
};

} // namespace pinewhistle
