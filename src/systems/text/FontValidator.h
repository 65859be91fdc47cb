// Decides whether a font file's bytes are safe to hand to stb_truetype, which trusts every offset
// inside a font. Checks exactly what stb_truetype reads for this engine: the table directory, the
// tables stbtt_InitFont locates, the cmap subtable it selects for every code point up to
// U+10FFFF, horizontal metrics, the outline of every glyph a code point reaches (and of the
// missing glyph), TrueType and CFF alike, and the kern or GPOS pair adjustments of any two glyphs.
#pragma once

#include "systems/text/validator/Limits.h"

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
};

} // namespace pinewhistle
