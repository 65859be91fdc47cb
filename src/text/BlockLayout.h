// A UTF-8 text laid out as a block: its code points decoded, each one's glyph taken from the
// font or its first fallback that has it, kerned, broken into lines and aligned. The byte calls
// lay their text out here too, each byte one code point on one line. Positions are whole pixels
// relative to the block's top-left; no pixels are drawn here.
#pragma once

#include "pinewhistle/text/FontManager.h"
#include "pinewhistle/text/TextOptions.h"
#include "text/LineBreaker.h"
#include "text/TextMeasurer.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pinewhistle {

struct FontRecord;

class BlockLayout {
public:
    // A font the block takes glyphs from, at the block's pixel height: the named font first,
    // then the fallbacks registered at the time of the layout.
    struct Face {
        std::string name;
        const stbtt_fontinfo* info;
        // Null for a font given without its registration (the bare byte pass).
        const FontRecord* record;
        // The record's version at the time of the layout.
        std::uint64_t version;
        float scale;
        int baseline;
        int lineHeight;
    };

    // One glyph where it is drawn: the pen at (x, baseline of line + y); y is the shaper's
    // raise or drop of a mark, 0 unshaped.
    struct Placed {
        GlyphMetrics metrics;
        std::size_t face;
        std::int64_t x;
        std::size_t line;
        int y;
    };

    // A line's box within the block; every glyph of the line is cut to it.
    struct LineBox {
        std::int64_t left;
        std::int64_t width;
        std::int64_t top;
        // The index of the line's first code point (the text's length for a last empty line),
        // and its paragraph's direction.
        std::size_t firstCodePoint;
        bool rightToLeft;
    };

    // What a caret moves over: code points that draw as one (one glyph unshaped; a base with
    // its marks, or a ligature, shaped), their box along the line, left to right per line.
    struct Cluster {
        std::size_t codePoint;
        std::size_t count;
        std::int64_t x;
        std::int64_t width;
        std::size_t line;
        bool rightToLeft;
    };

    // Lays text out in the font and the fallbacks fonts has for its name (none without fonts),
    // at pixel height fontSize. False for the empty handle (noFont set), or when the size is not
    // one TextMeasurer accepts or a glyph's advance has no int result.
    bool Lay(const FontManager* fonts, Font font, std::u8string_view text, int fontSize,
             const TextOptions& options, bool& noFont);
    // Lays the bytes out as the byte calls do: each byte one code point (a newline included),
    // on one line, in the font alone, not kerned. False when the size is not one TextMeasurer
    // accepts or a glyph's advance has no int result.
    bool LayBytes(const FontRecord& font, std::string_view bytes, int fontSize);
    // The same in a font given without its registration.
    bool LayBytes(const stbtt_fontinfo& font, std::string_view bytes, int fontSize);

    std::vector<Face> faces;
    std::vector<Placed> glyphs;
    std::vector<LineBox> lines;
    // Made by the UTF-8 layouts only; the byte layouts leave it empty.
    std::vector<Cluster> clusters;
    // Laid out by the shaper, whose joined letters and marks overlap their neighbours' boxes.
    bool shaped = false;
    std::int64_t width = 0;
    std::int64_t height = 0;
    // The named font's: the distance from one line's top to the next, and from a line's top to
    // its baseline.
    int lineHeight = 0;
    int baseline = 0;

private:
    struct Resolved {
        std::size_t face;
        GlyphMetrics metrics;
    };

    bool AddFaces(const FontManager* fonts, const FontRecord& font, int fontSize);
    bool AddFace(const stbtt_fontinfo& info, const FontRecord* record, int fontSize);
    bool KeepWhatWasLearnt(int fontSize);
    bool LayBytesIn(const stbtt_fontinfo& info, const FontRecord* record, std::string_view bytes,
                    int fontSize);
    bool DecodeBytes(std::string_view bytes);
    static constexpr std::size_t kByteValues = 256;

    bool Resolve(char32_t codePoint, Resolved& resolved);
    void UseByteTable(int fontSize);
    bool ResolveByte(unsigned char byte, Resolved& resolved);
    bool Find(char32_t codePoint, Resolved& resolved) const;
    bool Decode(std::u8string_view text, bool kerning);
    int Kern(std::size_t face, int left, int right);
    void Place(const TextOptions& options);
    // Places the broken lines; with clusters, each code point is one.
    void PlaceLines(const TextOptions& options, bool withClusters);

    // Kept between layouts for their memory only.
    std::vector<Resolved> resolvedItems;
    std::vector<LineBreaker::Item> items;
    std::vector<LineBreaker::Line> broken;
    std::vector<Face> previousFaces;
    // What the faces gave for each code point and pair, kept while the next layout has the same
    // faces at the same size.
    int learntSize = 0;
    std::unordered_map<char32_t, Resolved> known;
    // The same for the byte layouts, by byte value, for each of the last kByteTables fonts and
    // sizes they were made in (12 KiB each, made as needed).
    struct ByteTable {
        const stbtt_fontinfo* info = nullptr;
        const FontRecord* record = nullptr;
        std::uint64_t version = 0;
        int fontSize = 0;
        std::uint64_t lastUse = 0;
        std::unique_ptr<Resolved[]> entries;
        std::bitset<kByteValues> known;
    };
    static constexpr std::size_t kByteTables = 16;
    std::vector<ByteTable> byteTables;
    ByteTable* byteTable = nullptr;
    std::uint64_t byteTableUses = 0;
    std::unordered_map<std::uint64_t, int> kerns;
};

} // namespace pinewhistle
