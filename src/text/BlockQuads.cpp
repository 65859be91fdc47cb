// BlockQuads: each glyph's rows cut twice, to the rows its atlas keeps (those its own font's
// line shows) and to the block's line; then the quads grouped by page. The vertices are made
// the way the one-line path makes them (two triangles split along the top-left to bottom-right
// diagonal, which the software renderer copies as a rectangle).
#include "text/BlockQuads.h"

#include "graphics/DrawState.h"
#include "text/QuadVertices.h"

#include <algorithm>
#include <climits>

namespace pinewhistle {

namespace {

// Tests two half-open spans for a shared pixel, so spans that merely touch don't meet: with an
// area of 0 to 100, a quad starting at 100 fails, and so does one of length 5 starting at -5. The
// area's end is summed in 64 bits because a start plus INT_MAX could overflow an int.
bool Meets(std::int64_t start, std::int64_t length, int areaStart, int areaLength)
{
    return start < std::int64_t{areaStart} + areaLength && start + length > areaStart;
}

} // namespace

SDL_Rect BlockQuads::DrawableArea(SDL_Renderer* renderer)
{
    SDL_Rect area{0, 0, 0, 0};
    if (!SDL_GetRenderViewport(renderer, &area)) {
        // Nothing is left out where the renderer cannot say what it shows.
        return {INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX};
    }
    // Drawing coordinates start at the viewport's corner.
    area.x = 0;
    area.y = 0;
    SDL_Rect clip{0, 0, 0, 0};
    // SDL gives the clip rectangle relative to the viewport, the same origin the area was just
    // moved to, so the two can be intersected directly. A clip wholly outside the viewport yields
    // a rectangle of no size.
    if (SDL_RenderClipEnabled(renderer) && SDL_GetRenderClipRect(renderer, &clip)) {
        SDL_Rect cut{0, 0, 0, 0};
        return SDL_GetRectIntersection(&area, &clip, &cut) ? cut : SDL_Rect{0, 0, 0, 0};
    }
    return area;
}

// Replaces the quads of the previous call. The placements run parallel to block.glyphs, so placed
// needs an entry, null or not, for every glyph. The result stays in quads for Send, Cost or Keep
// to read.
void BlockQuads::Collect(const BlockLayout& block,
                         const std::vector<const GlyphAtlas::Placement*>& placed, int x, int y,
                         const SDL_Rect* area)
{
    quads.clear();
    for (std::size_t at = 0; at < block.glyphs.size(); ++at) {
        const GlyphAtlas::Placement* placement = placed[at];
        if (placement == nullptr) {
            continue;
        }
        const BlockLayout::Placed& glyph = block.glyphs[at];
        const BlockLayout::LineBox& line = block.lines[glyph.line];
        const GlyphAtlas::VisibleRows inLine =
            GlyphAtlas::RowsShown(block.baseline + glyph.y, block.lineHeight, glyph.metrics);
        // Both ranges count rows from the top of the glyph's box. If the line shows rows 2 to 12
        // and the atlas keeps 20 rows from row 4, rows 4 to 12 are drawn, 8 in all.
        const int firstRow = std::max(inLine.first, placement->firstRow);
        const int endRow =
            std::min(inLine.first + inLine.count, placement->firstRow + placement->rows);
        const std::int64_t left = glyph.x + glyph.metrics.x0;
        // Columns are cut to the line's sides, again relative to the glyph's box. A box 8 wide at
        // 7 in a line starting at 10 loses its first 3 columns: firstColumn is 3, endColumn 8, and
        // the quad starts at x + 10.
        const std::int64_t firstColumn = std::max<std::int64_t>(0, line.left - left);
        const std::int64_t endColumn = std::min(glyph.metrics.width, line.left + line.width - left);
        const std::int64_t targetX = x + left + firstColumn;
        const std::int64_t targetY =
            y + line.top + block.baseline + glyph.y + glyph.metrics.y0 + firstRow;
        // An empty cut is dropped before the area is looked at, and the area is tested against the
        // cut quad in 64-bit pixels, before anything is narrowed to float.
        if (firstRow >= endRow || firstColumn >= endColumn ||
            (area != nullptr && (!Meets(targetX, endColumn - firstColumn, area->x, area->w) ||
                                 !Meets(targetY, endRow - firstRow, area->y, area->h)))) {
            continue;
        }
        const auto columns = static_cast<float>(endColumn - firstColumn);
        const auto rows = static_cast<float>(endRow - firstRow);
        // The page's corner holds the first stored row, not row 0 of the box, hence the
        // subtraction of placement->firstRow. Source and target have the same size, so each texel
        // covers one pixel.
        quads.push_back({placement->page,
                         {static_cast<float>(targetX), static_cast<float>(targetY), columns, rows},
                         {static_cast<float>(placement->corner.x + firstColumn),
                          static_cast<float>(placement->corner.y + firstRow - placement->firstRow),
                          columns, rows}});
    }
}

void BlockQuads::Send(SDL_Renderer* renderer, const DrawState::TextState& state, SDL_Color color)
{
    // Pages are sent in the order the quads first use them. Within a page the quads keep the order
    // of the text, but glyphs on different pages are drawn page by page.
    pagesDrawn.clear();
    for (const Quad& quad : quads) {
        if (std::find(pagesDrawn.begin(), pagesDrawn.end(), quad.page) == pagesDrawn.end()) {
            pagesDrawn.push_back(quad.page);
        }
    }
    const SDL_FColor vertexColor = VertexColor(color);
    for (const AtlasPage* page : pagesDrawn) {
        vertices.clear();
        indices.clear();
        for (const Quad& quad : quads) {
            if (quad.page == page) {
                AddQuad(quad, vertexColor, vertices, indices);
            }
        }
        DrawState::TextGeometry(renderer, state, page->Texture(), vertices, indices);
    }
}

// A quad of 10 by 20 pixels with pixelsPerQuad 50 adds 250. The sizes were whole numbers before
// they became floats, so the casts lose nothing.
std::int64_t BlockQuads::Cost(std::int64_t pixelsPerQuad) const
{
    std::int64_t cost = 0;
    for (const Quad& quad : quads) {
        cost +=
            static_cast<std::int64_t>(quad.target.w) * static_cast<std::int64_t>(quad.target.h) +
            pixelsPerQuad;
    }
    return cost;
}

// The vertices already hold the position given to Collect, so x and y must be that same position;
// they are recorded for DrawKept to measure moves from. Quads that Collect left out for an area
// are missing from kept too, and a later move can't bring them back.
void BlockQuads::Keep(SDL_Color color, int x, int y, std::uint64_t generation, Kept& kept)
{
    kept.generation = generation;
    kept.x = x;
    kept.y = y;
    kept.pages.clear();
    // This only forgets the name; the texture itself stays in its BlockTextures table until it is
    // released there.
    kept.texture = 0;
    kept.color = color;
    const SDL_FColor vertexColor = VertexColor(color);
    for (const Quad& quad : quads) {
        auto page = std::find_if(kept.pages.begin(), kept.pages.end(),
                                 [&](const Kept::Page& p) { return p.page == quad.page; });
        if (page == kept.pages.end()) {
            page = kept.pages.insert(kept.pages.end(),
                                     Kept::Page{quad.page, quad.page->Side(), {}, {}});
        }
        AddQuad(quad, vertexColor, page->vertices, page->indices);
    }
}

// The generation is compared first and a mismatch ends the test, because pages of another
// generation may be gone and their pointers must not be followed. A block without pages holds as
// long as its generation does.
bool BlockQuads::Holds(const Kept& kept, std::uint64_t generation)
{
    return kept.generation == generation &&
           std::all_of(kept.pages.begin(), kept.pages.end(),
                       [](const Kept::Page& page) { return page.page->Side() == page.side; });
}

// Does not check kept itself, so Holds must have been true beforehand. The vertices are moved in
// place by the distance from the last position: kept at (10, 5) and drawn at (14, 5), each shifts
// by 4 in x. Texture coordinates and indices stay valid.
void BlockQuads::DrawKept(SDL_Renderer* renderer, const DrawState::TextState& state, Kept& kept,
                          int x, int y)
{
    const auto dx = static_cast<float>(x - kept.x);
    const auto dy = static_cast<float>(y - kept.y);
    for (Kept::Page& page : kept.pages) {
        if (dx != 0.0f || dy != 0.0f) {
            for (SDL_Vertex& vertex : page.vertices) {
                vertex.position.x += dx;
                vertex.position.y += dy;
            }
        }
        DrawState::TextGeometry(renderer, state, page.page->Texture(), page.vertices, page.indices);
    }
    // The next call measures from here; without this the same shift would be applied again.
    kept.x = x;
    kept.y = y;
}

// textureAlpha is left alone, so after a change of alpha the block's own texture no longer matches
// its colour.
void BlockQuads::Recolor(Kept& kept, SDL_Color color)
{
    kept.color = color;
    const SDL_FColor vertexColor = VertexColor(color);
    for (Kept::Page& page : kept.pages) {
        for (SDL_Vertex& vertex : page.vertices) {
            vertex.color = vertexColor;
        }
    }
}

SDL_FColor BlockQuads::VertexColor(SDL_Color color)
{
    const auto channel = [](Uint8 value) { return static_cast<float>(value) / 255.0f; };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

void BlockQuads::AddQuad(const Quad& quad, const SDL_FColor& color,
                         std::vector<SDL_Vertex>& vertices, std::vector<int>& indices)
{
    // The page's side is read now, so the vertices fit the page only until it grows.
    AppendQuad(quad.target, quad.source, static_cast<float>(quad.page->Side()), color, vertices,
               indices);
}

} // namespace pinewhistle
