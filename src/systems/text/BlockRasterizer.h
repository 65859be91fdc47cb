// The pixels of a laid-out block in memory, for the UTF-8 RenderText: each glyph rasterised as
// the one-line pass rasterises it and cut to its line's box. No SDL renderer.
#pragma once

#include "systems/text/BlockLayout.h"
#include "systems/text/TextRasterizer.h"

#include <SDL3/SDL.h>

namespace pinewhistle {

class BlockRasterizer {
public:
    // True when the block can be one texture's pixels: it has area, and its pixel count and
    // row pitch in bytes fit a 32-bit signed int.
    static bool IsAddressable(const BlockLayout& block);
    // Fills scratch.bitmap with the block, working in the rest of scratch. Each glyph's box
    // replaces what lies under it, coverage 0 included, as the one-line pass does; the alpha is
    // the coverage times the colour's alpha.
    static void Fill(const BlockLayout& block, SDL_Color color, TextScratch& scratch);
};

} // namespace pinewhistle
