// What a TextBlock keeps between draws: its layout, the vertices drawn from it, and what both
// were made from, so that TextRenderer can tell whether they still hold.
#pragma once

#include "pinewhistle/text/TextBlock.h"
#include "text/BlockLayout.h"
#include "text/BlockQuads.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pinewhistle {

struct TextBlock::Kept {
    // The layout, valid while laidOut; made for this registry with these fallbacks.
    bool laidOut = false;
    BlockLayout layout;
    const FontManager* registry = nullptr;
    std::vector<std::string> fallbacks;
    // The vertices, valid while the cache of renderer keeps their generation and while made
    // in this colour.
    bool haveVertices = false;
    SDL_Renderer* renderer = nullptr;
    SDL_Color vertexColor{0, 0, 0, 0};
    BlockQuads::Kept vertices;
    // The alpha of the draw before, to tell an alpha that has settled from one being faded.
    Uint8 lastAlpha = 0;

    // The layout still describes the text in the registry's fonts as they are now.
    bool LayoutHolds(const FontManager& fonts) const;
};

} // namespace pinewhistle
