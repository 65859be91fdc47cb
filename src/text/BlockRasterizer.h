// The pixels of a laid-out block in memory, for RenderText and the pure byte pass: each glyph
// rasterised as stb_truetype would rasterise its whole box, cut to its line's box. No SDL
// renderer.
#pragma once

#include "text/BlockLayout.h"
#include "text/TextRasterizer.h"

#include <SDL3/SDL.h>

namespace pinewhistle {

class BlockRasterizer {
public:
    // True when the block can be one texture's pixels: it has area, and its pixel count and
    // row pitch in bytes fit a 32-bit signed int.
    static bool IsAddressable(const BlockLayout& block);
    // The colour's red, green and blue in the bits of a TextBitmap pixel, its alpha 0.
    static Uint32 ColorWord(SDL_Color color);
    // How a glyph's box meets what lies under it.
    enum class Overlap {
        // Replaces it, coverage 0 included, as RenderText always has.
        Replace,
        // Is laid over it (alpha a + b - ab), as blending the glyphs one by one onto a target
        // composes them.
        Over,
    };
    // Fills scratch.bitmap with the block, working in the rest of scratch; the alpha is the
    // coverage times the colour's alpha.
    static void Fill(const BlockLayout& block, SDL_Color color, TextScratch& scratch,
                     Overlap overlap = Overlap::Replace);
};

} // namespace pinewhistle
