// Decides whether a font file's bytes are safe to hand to stb_truetype, which trusts every offset
// inside a font. Checks exactly what stb_truetype reads for this engine: the table directory, the
// tables stbtt_InitFont locates, the cmap subtable it selects, horizontal metrics, and the outline
// of every glyph that a code point from 0 to 255 reaches, TrueType and CFF alike.
#pragma once

#include <vector>

namespace pinewhistle {

class FontValidator {
public:
    // Every glyph coordinate, advance, ascent, descent and line gap the engine reads lies within
    // this many font heights (ascent - descent) of zero. With the rasteriser's own limit on the
    // pixel count this keeps every scaled value of an accepted font far inside int.
    static constexpr int kMaxExtentInFontHeights = 4;
    // Outline points stb_truetype builds for one glyph, composite parts included: bounds the
    // memory and time one glyph can cost at any size.
    static constexpr int kMaxGlyphVertices = 16384;
    // Nesting of composite glyphs, and the glyphs one composite may draw in all.
    static constexpr int kMaxCompositeDepth = 8;
    static constexpr int kMaxCompositeParts = 1024;
    // Type 2 charstring operations one CFF glyph may run, subroutines included.
    static constexpr int kMaxCharstringOperations = 65536;

    // True when stb_truetype, initialised on these bytes at offset 0, reads only inside them for
    // everything the engine asks of it. False for anything else: damaged, truncated, foreign, or
    // using a part of the format stb_truetype cannot handle (it would assert or loop).
    [[nodiscard]] static bool IsSafe(const std::vector<unsigned char>& bytes);
};

} // namespace pinewhistle
