// A UTF-8 text laid out through the shaper: each paragraph's embedding levels by the
// bidirectional algorithm (FriBidi), its code points split into runs of one level, one script
// and one font (for a letter, the first of the block's faces that has it; a space, digit or mark
// stays in its run's font while that font has it), each run shaped by HarfBuzz into glyphs and
// positions, those grouped into clusters (a base with its marks, a ligature: what is never split),
// the clusters broken into lines and each line reordered for drawing. The result is the
// BlockLayout's glyphs and lines, drawn as the unshaped layout's are: the same glyph at the same
// whole-pixel position has the same pixels.
#pragma once

#include "pinewhistle/text/TextOptions.h"
#include "text/BlockLayout.h"

#include <string_view>

namespace pinewhistle {

class ShapedLayout {
public:
    // Whether a text set with these options goes through the shaper.
    static bool IsWanted(std::u8string_view text, const TextOptions& options);
    // Lays text out into block, whose faces, line height and baseline are set. False when a
    // glyph's advance has no int result.
    static bool Lay(BlockLayout& block, std::u8string_view text, const TextOptions& options);
};

} // namespace pinewhistle
