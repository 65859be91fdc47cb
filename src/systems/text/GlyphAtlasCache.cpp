// GlyphAtlasCache: finds or makes the atlas of a text's font and size, adds the glyphs it lacks
// (rasterised exactly as RenderText rasterises them, page grown or added as needed, the memory
// limit kept by releasing the least recently used pages), uploads what was added, then draws
// every glyph as one textured quad, one SDL_RenderGeometry call per page.
#include "systems/text/GlyphAtlasCache.h"

#include "pinewhistle/Renderer.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <tuple>

namespace pinewhistle {

namespace {

constexpr const char* kPropertyName = "pinewhistle.glyph_atlases";
// Larger pages would make one rarely drawn size hold most of the memory limit.
constexpr int kLargestPageSide = 2048;
constexpr int kSmallestPageSide = 64;
// Enough for any label; a longer text is drawn in several calls.
constexpr std::size_t kQuadsPerCall = 16384;
// The rasteriser's memory kept between glyphs; a very large glyph's is given back.
constexpr std::size_t kMaxKeptScratchBytes = std::size_t{1} << 20;

int PowerOfTwoAtLeast(std::int64_t value)
{
    int side = 1;
    while (side < value && side <= INT_MAX / 2) {
        side *= 2;
    }
    return side;
}

int PowerOfTwoAtMost(int value)
{
    int side = 1;
    while (side <= value / 2) {
        side *= 2;
    }
    return side;
}

// A box's area on a page, the gap to its neighbours included.
std::size_t CellArea(std::int64_t width, int rows)
{
    return static_cast<std::size_t>(width + 1) * static_cast<std::size_t>(rows + 1);
}

} // namespace

bool GlyphAtlasCache::Key::operator<(const Key& other) const
{
    return std::tie(registry, fontName, fontSize) <
           std::tie(other.registry, other.fontName, other.fontSize);
}

// The rows of a glyph's box that a text of the layout's height shows, the same at every pen
// position; empty (count 0) for a glyph without area there.
GlyphAtlasCache::VisibleRows GlyphAtlasCache::RowsShown(const TextLayout& layout,
                                                        const TextLayout::Glyph& glyph)
{
    return RowsShown(layout.baseline, layout.height, glyph);
}

GlyphAtlasCache::VisibleRows GlyphAtlasCache::RowsShown(int baseline, int lineHeight,
                                                        const GlyphMetrics& glyph)
{
    const std::int64_t top = std::int64_t{baseline} + glyph.y0;
    const std::int64_t first = std::max<std::int64_t>(0, -top);
    const std::int64_t end = std::min<std::int64_t>(glyph.height, lineHeight - top);
    if (glyph.width <= 0 || first >= end) {
        return {0, 0};
    }
    return {static_cast<int>(first), static_cast<int>(end - first)};
}

// Taken from one counter for every cache, so that a cache made where a destroyed one was never
// shares a generation with it.
std::uint64_t GlyphAtlasCache::NextGeneration()
{
    static std::atomic<std::uint64_t> lastGeneration{0};
    return ++lastGeneration;
}

void GlyphAtlasCache::PagesChanged()
{
    generation = NextGeneration();
}

void GlyphAtlasCache::StartDraw()
{
    ++drawCount;
    if (texturesLost.exchange(false)) {
        atlases.clear();
        PagesChanged();
    }
}

GlyphAtlasCache* GlyphAtlasCache::Find(SDL_Renderer* renderer)
{
    const SDL_PropertiesID properties = SDL_GetRendererProperties(renderer);
    return static_cast<GlyphAtlasCache*>(
        SDL_GetPointerProperty(properties, kPropertyName, nullptr));
}

GlyphAtlasCache* GlyphAtlasCache::Of(SDL_Renderer* renderer)
{
    if (GlyphAtlasCache* existing = Find(renderer)) {
        return existing;
    }
    const SDL_PropertiesID properties = SDL_GetRendererProperties(renderer);
    if (properties == 0) {
        return nullptr;
    }
    auto* cache = new GlyphAtlasCache(renderer);
    // On failure SDL has already called the cleanup, which deleted the cache.
    if (!SDL_SetPointerPropertyWithCleanup(properties, kPropertyName, cache, DestroyWithRenderer,
                                           nullptr)) {
        return nullptr;
    }
    return cache;
}

GlyphAtlasCache::GlyphAtlasCache(SDL_Renderer* owner)
    : renderer(owner), window(SDL_GetWindowID(SDL_GetRenderWindow(owner))),
      maxPageSide(PowerOfTwoAtMost(std::min(kLargestPageSide, Renderer::MaxTextureSize(owner))))
{
    SDL_AddEventWatch(WatchDevice, this);
}

GlyphAtlasCache::~GlyphAtlasCache() = default;

// The renderer destroys its textures before its properties: the pages' textures are gone.
void GlyphAtlasCache::DestroyWithRenderer(void* /*userdata*/, void* value)
{
    auto* cache = static_cast<GlyphAtlasCache*>(value);
    SDL_RemoveEventWatch(WatchDevice, cache);
    for (const auto& [key, atlas] : cache->atlases) {
        atlas->ForgetTextures();
    }
    delete cache;
}

// A GPU renderer whose device was reset keeps its textures as objects, but not their pixels.
bool GlyphAtlasCache::WatchDevice(void* userdata, SDL_Event* event)
{
    auto* cache = static_cast<GlyphAtlasCache*>(userdata);
    const bool deviceGone =
        event->type == SDL_EVENT_RENDER_DEVICE_RESET || event->type == SDL_EVENT_RENDER_DEVICE_LOST;
    if (deviceGone && event->render.windowID == cache->window) {
        cache->texturesLost = true;
    }
    return true;
}

GlyphAtlasCache::Outcome GlyphAtlasCache::Draw(const Key& key, std::uint64_t fontVersion,
                                               const stbtt_fontinfo& font, const std::string& text,
                                               SDL_Color color, int x, int y)
{
    StartDraw();
    GlyphAtlas* atlas = FindAtlas(key, fontVersion);
    TextLayout layout;
    // A refused text makes no atlas: sizes no text can have would otherwise pile up.
    if (atlas == nullptr) {
        firstMeasured.known.reset();
    }
    if (!TextRasterizer::Measure(font, text, key.fontSize, layout,
                                 atlas != nullptr ? &atlas->Measured() : &firstMeasured)) {
        return Outcome::Refused;
    }
    if (atlas == nullptr) {
        auto made = std::make_unique<GlyphAtlas>(fontVersion);
        made->Measured() = firstMeasured;
        atlas = made.get();
        atlases.emplace(key, std::move(made));
    }
    drawing = atlas;
    const Outcome prepared = Prepare(*atlas, font, layout);
    drawing = nullptr;
    if (prepared != Outcome::Drawn) {
        // An atlas left without pages keeps nothing worth its place.
        if (atlas->Pages().empty()) {
            atlases.erase(key);
        }
        return prepared;
    }
    CollectQuads(text, layout, x, y);
    DrawQuads(color, 1.0f);
    return Outcome::Drawn;
}

GlyphAtlasCache::Outcome GlyphAtlasCache::DrawBlock(const void* registry, int fontSize,
                                                    const BlockLayout& block, SDL_Color color,
                                                    int x, int y, Kept* kept)
{
    StartDraw();
    blockAtlases.clear();
    for (const BlockLayout::Face& face : block.faces) {
        const Key key{registry, face.name, fontSize};
        GlyphAtlas* atlas = FindAtlas(key, face.version);
        if (atlas == nullptr) {
            atlas = atlases.emplace(key, std::make_unique<GlyphAtlas>(face.version))
                        .first->second.get();
        }
        blockAtlases.push_back(atlas);
    }
    const Outcome placed = PlaceBlock(block);
    if (placed == Outcome::Drawn) {
        CollectBlockQuads(block, x, y);
    }
    // Atlases left without pages keep nothing worth their place.
    for (const BlockLayout::Face& face : block.faces) {
        const auto entry = atlases.find(Key{registry, face.name, fontSize});
        if (entry != atlases.end() && entry->second->Pages().empty()) {
            atlases.erase(entry);
        }
    }
    blockAtlases.clear();
    if (placed != Outcome::Drawn) {
        return placed;
    }
    if (kept == nullptr) {
        DrawQuads(color, static_cast<float>(color.a) / 255.0f);
        return Outcome::Drawn;
    }
    Keep(*kept, color, x, y);
    DrawKept(*kept, x, y);
    return Outcome::Drawn;
}

// The quads of each page as one vertex list, positioned for (x, y).
void GlyphAtlasCache::Keep(Kept& kept, SDL_Color color, int x, int y)
{
    kept.generation = generation;
    kept.x = x;
    kept.y = y;
    kept.pages.clear();
    const SDL_FColor vertexColor = VertexColor(color, static_cast<float>(color.a) / 255.0f);
    for (const Quad& quad : quads) {
        auto page = std::find_if(kept.pages.begin(), kept.pages.end(),
                                 [&](const Kept::Page& p) { return p.page == quad.page; });
        if (page == kept.pages.end()) {
            page = kept.pages.insert(kept.pages.end(), Kept::Page{quad.page, {}, {}});
        }
        vertices.clear();
        indices.clear();
        AddQuad(quad, vertexColor);
        const int first = static_cast<int>(page->vertices.size());
        page->vertices.insert(page->vertices.end(), vertices.begin(), vertices.end());
        for (const int index : indices) {
            page->indices.push_back(first + index);
        }
    }
    vertices.clear();
    indices.clear();
}

bool GlyphAtlasCache::DrawKept(Kept& kept, int x, int y)
{
    StartDraw();
    if (kept.generation != generation) {
        return false;
    }
    const auto dx = static_cast<float>(x - kept.x);
    const auto dy = static_cast<float>(y - kept.y);
    for (Kept::Page& page : kept.pages) {
        if (dx != 0.0f || dy != 0.0f) {
            for (SDL_Vertex& vertex : page.vertices) {
                vertex.position.x += dx;
                vertex.position.y += dy;
            }
        }
        page.page->lastUse = drawCount;
        SDL_RenderGeometry(renderer, page.page->Texture(), page.vertices.data(),
                           static_cast<int>(page.vertices.size()), page.indices.data(),
                           static_cast<int>(page.indices.size()));
    }
    kept.x = x;
    kept.y = y;
    return true;
}

// Every glyph's placement, those missing added: the area they need is summed first, each
// distinct glyph once, so that a new page is sized for all of them.
GlyphAtlasCache::Outcome GlyphAtlasCache::PlaceBlock(const BlockLayout& block)
{
    missingArea = 0;
    blockPlacements.assign(block.glyphs.size(), nullptr);
    std::vector<std::size_t> missing;
    for (std::size_t at = 0; at < block.glyphs.size(); ++at) {
        const BlockLayout::Placed& glyph = block.glyphs[at];
        const BlockLayout::Face& face = block.faces[glyph.face];
        const VisibleRows rows = RowsShown(face.baseline, face.lineHeight, glyph.metrics);
        if (rows.count == 0) {
            continue;
        }
        const GlyphAtlas::Placement* placement =
            blockAtlases[glyph.face]->Find(glyph.metrics.index);
        if (placement != nullptr) {
            placement->page->lastUse = drawCount;
            blockPlacements[at] = placement;
            continue;
        }
        const bool seen = std::any_of(missing.begin(), missing.end(), [&](std::size_t other) {
            return block.glyphs[other].face == glyph.face &&
                   block.glyphs[other].metrics.index == glyph.metrics.index;
        });
        if (!seen) {
            missing.push_back(at);
            missingArea += CellArea(glyph.metrics.width, rows.count);
        }
    }
    for (const std::size_t at : missing) {
        const BlockLayout::Placed& glyph = block.glyphs[at];
        const BlockLayout::Face& face = block.faces[glyph.face];
        const TextLayout::Glyph asLaidOut{glyph.metrics, false, {0, 0, 0, 0}, 0};
        const GlyphAtlas::Placement* added = nullptr;
        const Outcome outcome =
            AddGlyph(*blockAtlases[glyph.face], *face.font, face.scale, asLaidOut,
                     RowsShown(face.baseline, face.lineHeight, glyph.metrics), added);
        if (outcome != Outcome::Drawn) {
            return outcome;
        }
    }
    for (std::size_t at = 0; at < block.glyphs.size() && !missing.empty(); ++at) {
        if (blockPlacements[at] == nullptr) {
            const BlockLayout::Placed& glyph = block.glyphs[at];
            blockPlacements[at] = blockAtlases[glyph.face]->Find(glyph.metrics.index);
        }
    }
    for (GlyphAtlas* atlas : blockAtlases) {
        if (const Outcome uploaded = UploadPages(*atlas); uploaded != Outcome::Drawn) {
            return uploaded;
        }
    }
    return Outcome::Drawn;
}

// Each glyph's stored rows and all its columns, cut to its line's box: the rows the block's
// own font shows on a line (a fallback's glyph, stored for its own font's lines, is cut to
// both).
void GlyphAtlasCache::CollectBlockQuads(const BlockLayout& block, int x, int y)
{
    quads.clear();
    for (std::size_t at = 0; at < block.glyphs.size(); ++at) {
        const GlyphAtlas::Placement* placement = blockPlacements[at];
        if (placement == nullptr) {
            continue;
        }
        const BlockLayout::Placed& glyph = block.glyphs[at];
        const BlockLayout::LineBox& line = block.lines[glyph.line];
        const VisibleRows inLine = RowsShown(block.baseline, block.lineHeight, glyph.metrics);
        const int firstRow = std::max(inLine.first, placement->firstRow);
        const int endRow =
            std::min(inLine.first + inLine.count, placement->firstRow + placement->rows);
        const std::int64_t left = glyph.x + glyph.metrics.x0;
        const std::int64_t firstColumn = std::max<std::int64_t>(0, line.left - left);
        const std::int64_t endColumn = std::min(glyph.metrics.width, line.left + line.width - left);
        if (firstRow >= endRow || firstColumn >= endColumn) {
            continue;
        }
        const auto columns = static_cast<float>(endColumn - firstColumn);
        const auto rows = static_cast<float>(endRow - firstRow);
        const SDL_FRect target{
            static_cast<float>(x + left + firstColumn),
            static_cast<float>(y + line.top + block.baseline + glyph.metrics.y0 + firstRow),
            columns, rows};
        const SDL_FRect source{
            static_cast<float>(placement->corner.x + firstColumn),
            static_cast<float>(placement->corner.y + firstRow - placement->firstRow), columns,
            rows};
        quads.push_back({placement->page, target, source});
    }
}

// Atlases of the same registry and name are neighbours in the map; those made from another
// version of the font are released on the way, so no stale glyph can be drawn.
GlyphAtlas* GlyphAtlasCache::FindAtlas(const Key& key, std::uint64_t fontVersion)
{
    GlyphAtlas* found = nullptr;
    auto entry = atlases.lower_bound(Key{key.registry, key.fontName, INT_MIN});
    while (entry != atlases.end() && entry->first.registry == key.registry &&
           entry->first.fontName == key.fontName) {
        if (entry->second->Version() != fontVersion) {
            entry = atlases.erase(entry);
            PagesChanged();
            continue;
        }
        if (entry->first.fontSize == key.fontSize) {
            found = entry->second.get();
        }
        ++entry;
    }
    return found;
}

// Finds each distinct glyph's placement, marking its page as used, then adds those missing.
GlyphAtlasCache::Outcome GlyphAtlasCache::Prepare(GlyphAtlas& atlas, const stbtt_fontinfo& font,
                                                  const TextLayout& layout)
{
    missingArea = 0;
    for (std::size_t slot = 0; slot < layout.glyphCount; ++slot) {
        const TextLayout::Glyph& glyph = layout.glyphs[slot];
        const VisibleRows rows = RowsShown(layout, glyph);
        const GlyphAtlas::Placement* placement =
            rows.count == 0 ? nullptr : atlas.Find(glyph.index);
        placementOfSlot[slot] = placement;
        if (placement != nullptr) {
            placement->page->lastUse = drawCount;
        } else if (rows.count > 0) {
            missingArea += CellArea(glyph.width, rows.count);
        }
    }
    for (std::size_t slot = 0; slot < layout.glyphCount && missingArea > 0; ++slot) {
        const TextLayout::Glyph& glyph = layout.glyphs[slot];
        const VisibleRows rows = RowsShown(layout, glyph);
        if (placementOfSlot[slot] != nullptr || rows.count == 0) {
            continue;
        }
        const Outcome added =
            AddGlyph(atlas, font, layout.scale, glyph, rows, placementOfSlot[slot]);
        if (added != Outcome::Drawn) {
            return added;
        }
    }
    return UploadPages(atlas);
}

GlyphAtlasCache::Outcome GlyphAtlasCache::AddGlyph(GlyphAtlas& atlas, const stbtt_fontinfo& font,
                                                   float scale, const TextLayout::Glyph& glyph,
                                                   VisibleRows rows,
                                                   const GlyphAtlas::Placement*& added)
{
    if (glyph.width >= maxPageSide || rows.count >= maxPageSide) {
        return Outcome::Uncacheable;
    }
    const int width = static_cast<int>(glyph.width);
    AtlasPage* page = nullptr;
    SDL_Point corner{0, 0};
    const Outcome placed = PlaceIn(atlas, width, rows.count, page, corner);
    if (placed != Outcome::Drawn) {
        return placed;
    }
    missingArea -= CellArea(glyph.width, rows.count);
    scratch.coverage.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows.count));
    TextRasterizer::RasterizeGlyph(font, scale, glyph, {rows.first, rows.count, 0, width}, scratch,
                                   scratch.coverage.data());
    page->Write(corner, width, rows.count, scratch.coverage.data());
    page->lastUse = drawCount;
    added = &atlas.Add(glyph.index, {page, corner, rows.first, rows.count});
    scratch.Bound(kMaxKeptScratchBytes);
    return Outcome::Drawn;
}

// Room for a box: on a page the atlas has, on its newest page grown, or on a new page large
// enough for every glyph the text still lacks.
GlyphAtlasCache::Outcome GlyphAtlasCache::PlaceIn(GlyphAtlas& atlas, int width, int height,
                                                  AtlasPage*& page, SDL_Point& corner)
{
    for (const std::unique_ptr<AtlasPage>& candidate : atlas.Pages()) {
        if (const std::optional<SDL_Point> room = candidate->Place(width, height)) {
            page = candidate.get();
            corner = *room;
            return Outcome::Drawn;
        }
    }
    if (!atlas.Pages().empty()) {
        AtlasPage& newest = *atlas.Pages().back();
        // In use from here on: making room must not release the page it grows.
        newest.lastUse = drawCount;
        while (newest.Side() < maxPageSide) {
            const int grownSide = newest.Side() * 2;
            if (!MakeRoom(AtlasPage::BytesForSide(grownSide) - newest.Bytes())) {
                return Outcome::Uncacheable;
            }
            if (!newest.Grow(renderer, grownSide)) {
                SDL_Log("Failed to create texture: %s", SDL_GetError());
                return Outcome::Failed;
            }
            PagesChanged();
            if (const std::optional<SDL_Point> room = newest.Place(width, height)) {
                page = &newest;
                corner = *room;
                return Outcome::Drawn;
            }
        }
    }
    const int side = NewPageSide(std::max(width, height));
    if (!MakeRoom(AtlasPage::BytesForSide(side))) {
        return Outcome::Uncacheable;
    }
    std::unique_ptr<AtlasPage> made = AtlasPage::Create(renderer, side);
    if (!made) {
        SDL_Log("Failed to create texture: %s", SDL_GetError());
        return Outcome::Failed;
    }
    page = &atlas.AddPage(std::move(made));
    corner = *page->Place(width, height);
    return Outcome::Drawn;
}

// Shelves waste some room beside boxes of unequal height: a quarter more than the boxes' area.
int GlyphAtlasCache::NewPageSide(int longestSide) const
{
    const auto wanted = static_cast<double>(missingArea) * 1.25;
    int side = std::max(kSmallestPageSide, PowerOfTwoAtLeast(longestSide + 1));
    while (side < maxPageSide && static_cast<double>(side) * side < wanted) {
        side *= 2;
    }
    return std::min(side, maxPageSide);
}

// A page whose upload failed holds glyphs its texture lacks: it is released, never drawn.
GlyphAtlasCache::Outcome GlyphAtlasCache::UploadPages(GlyphAtlas& atlas)
{
    for (const std::unique_ptr<AtlasPage>& page : atlas.Pages()) {
        if (!page->Upload()) {
            SDL_Log("Failed to update texture: %s", SDL_GetError());
            atlas.ReleasePage(page.get());
            PagesChanged();
            return Outcome::Failed;
        }
    }
    return Outcome::Drawn;
}

// Each occurrence's box, cut to the text's own box as RenderText's texture cuts it.
void GlyphAtlasCache::CollectQuads(const std::string& text, const TextLayout& layout, int x, int y)
{
    quads.clear();
    std::int64_t penX = 0;
    for (const char byte : text) {
        const auto slot =
            static_cast<std::size_t>(layout.slotOfByte[static_cast<unsigned char>(byte)]);
        const TextLayout::Glyph& glyph = layout.glyphs[slot];
        const std::int64_t left = penX + glyph.x0;
        penX += glyph.advance;
        const GlyphAtlas::Placement* placement = placementOfSlot[slot];
        if (placement == nullptr) {
            continue;
        }
        const std::int64_t firstColumn = std::max<std::int64_t>(0, -left);
        const std::int64_t endColumn = std::min(glyph.width, layout.width - left);
        if (firstColumn >= endColumn) {
            continue;
        }
        const auto columns = static_cast<float>(endColumn - firstColumn);
        const auto rows = static_cast<float>(placement->rows);
        const SDL_FRect target{
            static_cast<float>(x + left + firstColumn),
            static_cast<float>(std::int64_t{y} + layout.baseline + glyph.y0 + placement->firstRow),
            columns, rows};
        const SDL_FRect source{static_cast<float>(placement->corner.x + firstColumn),
                               static_cast<float>(placement->corner.y), columns, rows};
        quads.push_back({placement->page, target, source});
    }
}

// Two triangles a quad, split along the diagonal from top-left to bottom-right: the software
// renderer recognises that pair as a rectangle and copies it instead of filling triangles. The
// quads of one page go in one call (a text of more glyphs than a call takes, in several);
// glyphs are blended, so the order of pages does not matter.
void GlyphAtlasCache::DrawQuads(SDL_Color color, float alpha)
{
    pagesDrawn.clear();
    for (const Quad& quad : quads) {
        if (std::find(pagesDrawn.begin(), pagesDrawn.end(), quad.page) == pagesDrawn.end()) {
            pagesDrawn.push_back(quad.page);
        }
    }
    const SDL_FColor vertexColor = VertexColor(color, alpha);
    for (const AtlasPage* page : pagesDrawn) {
        vertices.clear();
        indices.clear();
        for (const Quad& quad : quads) {
            if (quad.page != page) {
                continue;
            }
            AddQuad(quad, vertexColor);
            if (vertices.size() == 4 * kQuadsPerCall) {
                DrawVertices(*page);
            }
        }
        DrawVertices(*page);
    }
    // A very long text's memory is given back rather than kept for the next.
    if (quads.capacity() > kQuadsPerCall) {
        quads = std::vector<Quad>{};
    }
}

SDL_FColor GlyphAtlasCache::VertexColor(SDL_Color color, float alpha)
{
    const auto channel = [](Uint8 value) { return static_cast<float>(value) / 255.0f; };
    return {channel(color.r), channel(color.g), channel(color.b), alpha};
}

void GlyphAtlasCache::AddQuad(const Quad& quad, const SDL_FColor& color)
{
    // The sides are powers of two: the texture coordinates are exact.
    const auto side = static_cast<float>(quad.page->Side());
    const SDL_FRect& target = quad.target;
    const SDL_FRect& source = quad.source;
    const float right = target.x + target.w;
    const float bottom = target.y + target.h;
    const float u0 = source.x / side;
    const float v0 = source.y / side;
    const float u1 = (source.x + source.w) / side;
    const float v1 = (source.y + source.h) / side;
    const int first = static_cast<int>(vertices.size());
    vertices.push_back({{target.x, target.y}, color, {u0, v0}});
    vertices.push_back({{right, target.y}, color, {u1, v0}});
    vertices.push_back({{right, bottom}, color, {u1, v1}});
    vertices.push_back({{target.x, bottom}, color, {u0, v1}});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void GlyphAtlasCache::DrawVertices(const AtlasPage& page)
{
    if (!vertices.empty()) {
        SDL_RenderGeometry(renderer, page.Texture(), vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
    vertices.clear();
    indices.clear();
}

// Releases least recently used pages, never one the current draw uses, until extraBytes more
// fit under the limit. False when they cannot.
bool GlyphAtlasCache::MakeRoom(std::size_t extraBytes)
{
    while (GetUsage().bytes + extraBytes > memoryLimit) {
        auto owner = atlases.end();
        const AtlasPage* oldest = nullptr;
        for (auto entry = atlases.begin(); entry != atlases.end(); ++entry) {
            for (const std::unique_ptr<AtlasPage>& page : entry->second->Pages()) {
                if (page->lastUse < drawCount &&
                    (oldest == nullptr || page->lastUse < oldest->lastUse)) {
                    owner = entry;
                    oldest = page.get();
                }
            }
        }
        if (oldest == nullptr) {
            return false;
        }
        owner->second->ReleasePage(oldest);
        PagesChanged();
        // An atlas without pages goes too, unless it is the one being drawn from: sizes drawn
        // once must not pile up.
        const bool inBlock = std::find(blockAtlases.begin(), blockAtlases.end(),
                                       owner->second.get()) != blockAtlases.end();
        if (owner->second->Pages().empty() && owner->second.get() != drawing && !inBlock) {
            atlases.erase(owner);
        }
    }
    return true;
}

void GlyphAtlasCache::SetMemoryLimit(std::size_t bytes)
{
    memoryLimit = bytes;
    // Between draws no page is in use.
    ++drawCount;
    MakeRoom(0);
}

TextRenderer::AtlasUsage GlyphAtlasCache::GetUsage() const
{
    TextRenderer::AtlasUsage usage{atlases.size(), 0, 0, memoryLimit};
    for (const auto& [key, atlas] : atlases) {
        for (const std::unique_ptr<AtlasPage>& page : atlas->Pages()) {
            ++usage.pages;
            usage.bytes += page->Bytes();
        }
    }
    return usage;
}

} // namespace pinewhistle
