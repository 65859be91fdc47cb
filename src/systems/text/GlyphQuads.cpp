// GlyphQuads: one pass over the text's bytes with the pen, stopping once the pen has passed the
// drawable area's right edge, then the quads of each page in calls of a bounded size.
#include "systems/text/GlyphQuads.h"

#include "systems/text/QuadVertices.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace pinewhistle {

namespace {

// Enough for any label; a longer text is drawn in several calls, and the memory of its
// occurrences is given back.
constexpr std::size_t kQuadsPerCall = 16384;

// Whether [start, start + length) meets [areaStart, areaStart + areaLength).
bool Meets(std::int64_t start, std::int64_t length, int areaStart, int areaLength)
{
    return start < std::int64_t{areaStart} + areaLength && start + length > areaStart;
}

} // namespace

SDL_Rect GlyphQuads::DrawableArea(SDL_Renderer* renderer)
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
    if (SDL_RenderClipEnabled(renderer) && SDL_GetRenderClipRect(renderer, &clip)) {
        SDL_Rect cut{0, 0, 0, 0};
        return SDL_GetRectIntersection(&area, &clip, &cut) ? cut : SDL_Rect{0, 0, 0, 0};
    }
    return area;
}

void GlyphQuads::Collect(std::string_view text, const TextLayout& layout, int x, int y,
                         const SDL_Rect& area)
{
    occurrences.clear();
    // Advances are never negative: once the pen plus the leftmost box start has passed the
    // area, no later glyph can reach back into it.
    int leftmost = 0;
    for (std::size_t slot = 0; slot < layout.glyphCount; ++slot) {
        leftmost = std::min(leftmost, layout.glyphs[slot].x0);
    }
    const std::int64_t areaRight = std::int64_t{area.x} + area.w;
    std::int64_t penX = 0;
    for (const char byte : text) {
        if (x + penX + leftmost >= areaRight) {
            break;
        }
        const auto slot =
            static_cast<std::size_t>(layout.slotOfByte[static_cast<unsigned char>(byte)]);
        const TextLayout::Glyph& glyph = layout.glyphs[slot];
        const std::int64_t left = penX + glyph.x0;
        penX += glyph.advance;
        const GlyphAtlas::VisibleRows rows = GlyphAtlas::RowsShown(layout, glyph);
        const std::int64_t firstColumn = std::max<std::int64_t>(0, -left);
        const std::int64_t endColumn = std::min(glyph.width, layout.width - left);
        const std::int64_t top = std::int64_t{y} + layout.baseline + glyph.y0 + rows.first;
        if (rows.count == 0 || firstColumn >= endColumn ||
            !Meets(x + left + firstColumn, endColumn - firstColumn, area.x, area.w) ||
            !Meets(top, rows.count, area.y, area.h)) {
            continue;
        }
        occurrences.push_back(
            {slot,
             {static_cast<float>(x + left + firstColumn), static_cast<float>(top),
              static_cast<float>(endColumn - firstColumn), static_cast<float>(rows.count)},
             static_cast<float>(firstColumn)});
    }
}

// Two triangles a quad, split along the diagonal from top-left to bottom-right: the software
// renderer recognises that pair as a rectangle and copies it instead of filling triangles. The
// quads of one page go in one call (a text of more glyphs than a call takes, in several);
// glyphs are blended, so the order of pages does not matter.
void GlyphQuads::Send(SDL_Renderer* renderer, const GlyphAtlas::SlotPlacements& placements,
                      SDL_Color color)
{
    pagesDrawn.clear();
    for (const Occurrence& occurrence : occurrences) {
        const AtlasPage* page = placements[occurrence.slot]->page;
        if (std::find(pagesDrawn.begin(), pagesDrawn.end(), page) == pagesDrawn.end()) {
            pagesDrawn.push_back(page);
        }
    }
    const auto channel = [](Uint8 value) { return static_cast<float>(value) / 255.0f; };
    const SDL_FColor vertexColor{channel(color.r), channel(color.g), channel(color.b), 1.0f};
    for (const AtlasPage* page : pagesDrawn) {
        for (const Occurrence& occurrence : occurrences) {
            const GlyphAtlas::Placement& placement = *placements[occurrence.slot];
            if (placement.page != page) {
                continue;
            }
            AddQuad(occurrence, placement, vertexColor);
            if (vertices.size() == 4 * kQuadsPerCall) {
                DrawVertices(renderer, *page);
            }
        }
        DrawVertices(renderer, *page);
    }
    if (occurrences.capacity() > kQuadsPerCall) {
        occurrences = std::vector<Occurrence>{};
    }
}

void GlyphQuads::AddQuad(const Occurrence& occurrence, const GlyphAtlas::Placement& placement,
                         const SDL_FColor& color)
{
    const SDL_FRect& target = occurrence.target;
    const SDL_FRect source{static_cast<float>(placement.corner.x) + occurrence.firstColumn,
                           static_cast<float>(placement.corner.y), target.w, target.h};
    AppendQuad(target, source, static_cast<float>(placement.page->Side()), color, vertices,
               indices);
}

void GlyphQuads::DrawVertices(SDL_Renderer* renderer, const AtlasPage& page)
{
    if (!vertices.empty()) {
        SDL_RenderGeometry(renderer, page.Texture(), vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
    vertices.clear();
    indices.clear();
}

} // namespace pinewhistle
