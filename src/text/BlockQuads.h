// The quads of a laid-out block drawn from glyph atlases: each glyph's stored rows cut to its
// line's box, sent one SDL_RenderGeometry call per page, or kept per page for a block drawn
// again. Kept vertices record what they were made from (the cache's generation, each page's
// side), so that a page released, lost or grown since is never drawn from.
#pragma once

#include "graphics/DrawState.h"
#include "text/BlockLayout.h"
#include "text/GlyphAtlas.h"

#include <SDL3/SDL.h>

#include <cstdint>
#include <vector>

namespace pinewhistle {

class BlockQuads {
public:
    // The part of the render target that drawing can reach, in render coordinates: the
    // viewport, cut to the clip rectangle when clipping is on.
    static SDL_Rect DrawableArea(SDL_Renderer* renderer);

    // A block's vertices, one list per atlas page, positioned for (x, y).
    struct Kept {
        struct Page {
            const AtlasPage* page;
            // The page's side when the vertices were made: a page only grows, and a grown
            // page has other texture coordinates.
            int side;
            std::vector<SDL_Vertex> vertices;
            std::vector<int> indices;
        };
        std::uint64_t generation = 0;
        int x = 0;
        int y = 0;
        std::vector<Page> pages;
        // The block's own texture in BlockTextures, 0 for none, and the colour it is drawn in.
        // The texture's alpha is already the coverage of its glyphs blended one over another
        // in textureAlpha, as drawing them one by one blends them: it is drawn only while the
        // colour has that alpha, and from the vertices otherwise.
        std::uint64_t texture = 0;
        Uint8 textureAlpha = 0;
        SDL_Color color{0, 0, 0, 0};
    };

    // Lays the quads out with the block's top-left at (x, y), each glyph's from its placement
    // (none for a null one); those wholly outside area are left out when area is given.
    void Collect(const BlockLayout& block, const std::vector<const GlyphAtlas::Placement*>& placed,
                 int x, int y, const SDL_Rect* area);
    // Sends the collected quads in the colour, its alpha included, as the renderer's text
    // state has them drawn.
    void Send(SDL_Renderer* renderer, const DrawState::TextState& state, SDL_Color color);
    // What drawing the collected quads costs the renderer, in pixels copied: their area, and
    // pixelsPerQuad for each quad's own setting up.
    std::int64_t Cost(std::int64_t pixelsPerQuad) const;
    // Puts the collected quads into kept, made at the cache's generation.
    void Keep(SDL_Color color, int x, int y, std::uint64_t generation, Kept& kept);

    // True when kept was made at this generation and none of its pages has grown since.
    static bool Holds(const Kept& kept, std::uint64_t generation);
    // Draws kept, moved to (x, y), as the renderer's text state has it drawn.
    static void DrawKept(SDL_Renderer* renderer, const DrawState::TextState& state, Kept& kept,
                         int x, int y);
    // Gives every kept vertex, and the texture, the colour.
    static void Recolor(Kept& kept, SDL_Color color);

private:
    struct Quad {
        const AtlasPage* page;
        SDL_FRect target;
        SDL_FRect source;
    };

    static SDL_FColor VertexColor(SDL_Color color);
    static void AddQuad(const Quad& quad, const SDL_FColor& color,
                        std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);

    std::vector<Quad> quads;
    std::vector<const AtlasPage*> pagesDrawn;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

} // namespace pinewhistle
