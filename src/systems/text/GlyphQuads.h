// The quads of one text drawn from glyph atlases: each occurrence of a glyph as a box cut to the
// text's own box (as RenderText's texture cuts it), those wholly outside the area the renderer
// can draw into left out, then sent one SDL_RenderGeometry call per page. Its memory is kept
// between texts up to a bound; a longer text's is given back.
#pragma once

#include "systems/text/GlyphAtlas.h"
#include "systems/text/TextRasterizer.h"

#include <SDL3/SDL.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace pinewhistle {

class GlyphQuads {
public:
    // The part of the render target that drawing can reach, in render coordinates: the
    // viewport, cut to the clip rectangle when clipping is on.
    static SDL_Rect DrawableArea(SDL_Renderer* renderer);

    // Lays the text's glyphs out with its top-left at (x, y), keeping those that reach into
    // area.
    void Collect(std::string_view text, const TextLayout& layout, int x, int y,
                 const SDL_Rect& area);
    // Sends the collected glyphs from their placements in the colour (its alpha not used).
    void Send(SDL_Renderer* renderer, const GlyphAtlas::SlotPlacements& placements,
              SDL_Color color);

private:
    // One glyph's box on the target and the first column of its coverage that the box shows.
    struct Occurrence {
        std::size_t slot;
        SDL_FRect target;
        float firstColumn;
    };

    void AddQuad(const Occurrence& occurrence, const GlyphAtlas::Placement& placement,
                 const SDL_FColor& color);
    void DrawVertices(SDL_Renderer* renderer, const AtlasPage& page);

    std::vector<Occurrence> occurrences;
    std::vector<const AtlasPage*> pagesDrawn;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

} // namespace pinewhistle
