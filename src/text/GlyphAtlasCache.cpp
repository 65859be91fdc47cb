// GlyphAtlasCache: finds or makes the atlas of a text's font and size, has it pack the glyphs
// the text shows and lacks under the budget, then sends the text's quads. Atlases leave the map
// through one function, which also takes their pages off the budget.
#include "text/GlyphAtlasCache.h"

#include "graphics/DrawState.h"
#include "graphics/TextureState.h"
#include "graphics/atlas/RendererProperty.h"
#include "pinewhistle/graphics/Renderer.h"
#include "text/BlockRasterizer.h"
#include "text/FontRecord.h"

#include <algorithm>
#include <climits>

namespace pinewhistle {

namespace {

constexpr const char* kPropertyName = "pinewhistle.glyph_atlases";
// Larger pages would make one rarely drawn size hold most of the memory limit.
constexpr int kLargestPageSide = 2048;
// What SDL's setting up of one quad costs beside copying its pixels, in pixels copied: about a
// thousand on the software renderer (a 16 px line of 224 glyphs draws eleven times faster as one
// texture, three glyphs at 150 px a third slower).
constexpr std::int64_t kPixelsPerQuad = 1024;
// The memory a block's texture was filled in is kept up to this between blocks.
constexpr std::size_t kMaxKeptBlockScratchBytes = std::size_t{1} << 20;

int PowerOfTwoAtMost(int value)
{
    int side = 1;
    while (side <= value / 2) {
        side *= 2;
    }
    return side;
}

} // namespace

GlyphAtlasCache* GlyphAtlasCache::Find(SDL_Renderer* renderer)
{
    return FindRendererProperty<GlyphAtlasCache>(renderer, kPropertyName);
}

// Found first: every draw asks, and the budget's lookup would cost a second property lookup.
GlyphAtlasCache* GlyphAtlasCache::Of(SDL_Renderer* renderer)
{
    if (GlyphAtlasCache* existing = Find(renderer)) {
        return existing;
    }
    AtlasBudget* budget = AtlasBudget::Of(renderer);
    if (budget == nullptr) {
        return nullptr;
    }
    return RendererProperty<GlyphAtlasCache>(
        renderer, kPropertyName,
        [renderer, budget] { return new GlyphAtlasCache(renderer, *budget); }, DestroyWithRenderer);
}

GlyphAtlasCache::GlyphAtlasCache(SDL_Renderer* owner, AtlasBudget& rendererBudget)
    : renderer(owner),
      maxPageSide(PowerOfTwoAtMost(std::min(kLargestPageSide, Renderer::MaxTextureSize(owner)))),
      budget(rendererBudget), textState(DrawState::Follow(owner)),
      releasesSeen(rendererBudget.Releases()), lossesSeen(rendererBudget.Losses())
{}

GlyphAtlasCache::~GlyphAtlasCache() = default;

// The renderer destroys its textures before its properties: the pages' textures are gone. The
// budget may be gone too: the atlases are destroyed without telling it.
void GlyphAtlasCache::DestroyWithRenderer(void* /*userdata*/, void* value)
{
    auto* cache = static_cast<GlyphAtlasCache*>(value);
    for (const auto& [key, atlas] : cache->atlases) {
        atlas->ForgetTextures();
    }
    cache->blockTextures.ForgetTextures();
    delete cache;
}

// Atlases of the same font record are neighbours in the map; those made from another
// registration of its name are released on the way, so no stale glyph can be drawn.
GlyphAtlas* GlyphAtlasCache::FindAtlas(const GlyphAtlas::Key& key, std::uint64_t fontVersion)
{
    GlyphAtlas* found = nullptr;
    auto entry = atlases.lower_bound(GlyphAtlas::Key{key.font, INT_MIN});
    while (entry != atlases.end() && entry->first.font == key.font) {
        if (entry->second->Version() != fontVersion) {
            entry = Erase(entry);
            continue;
        }
        if (entry->first.fontSize == key.fontSize) {
            found = entry->second.get();
        }
        ++entry;
    }
    return found;
}

GlyphAtlas& GlyphAtlasCache::MakeAtlas(const GlyphAtlas::Key& key, std::uint64_t fontVersion)
{
    return *atlases.emplace(key, std::make_unique<GlyphAtlas>(key, fontVersion, emptied))
                .first->second;
}

GlyphAtlasCache::Atlases::iterator GlyphAtlasCache::Erase(Atlases::iterator atlas)
{
    generation = NextGeneration();
    atlas->second->ForgetPages(budget);
    return atlases.erase(atlas);
}

void GlyphAtlasCache::SweepReleased()
{
    if (budget.Releases() == releasesSeen) {
        return;
    }
    releasesSeen = budget.Releases();
    generation = NextGeneration();
    // An atlas listed may have been erased since, or made again under its key, or filled again.
    for (const GlyphAtlas::Key& key : emptied) {
        const auto atlas = atlases.find(key);
        if (atlas != atlases.end() && !atlas->second->HasPages()) {
            Erase(atlas);
        }
    }
    emptied.clear();
}

void GlyphAtlasCache::EraseIfEmpty(const GlyphAtlas& atlas)
{
    if (!atlas.HasPages()) {
        Erase(atlases.find(atlas.GetKey()));
    }
}

std::uint64_t GlyphAtlasCache::NextGeneration()
{
    static std::atomic<std::uint64_t> lastGeneration{0};
    return ++lastGeneration;
}

void GlyphAtlasCache::BeginDraw()
{
    budget.BeginDraw();
    // The blocks' own textures lost their pixels: kept blocks are kept again, textures made anew.
    if (budget.Losses() != lossesSeen) {
        lossesSeen = budget.Losses();
        blockTextures.Clear();
        generation = NextGeneration();
    }
    // A page that could not be filled again was released.
    SweepReleased();
}

GlyphAtlasCache::Outcome GlyphAtlasCache::DrawBlock(const BlockLayout& block, int fontSize,
                                                    SDL_Color color, int x, int y,
                                                    BlockQuads::Kept* kept)
{
    BeginDraw();
    const Outcome placed = PlaceBlock(block, fontSize);
    for (GlyphAtlas* atlas : blockAtlases) {
        if (atlas != nullptr) {
            EraseIfEmpty(*atlas);
        }
    }
    blockAtlases.clear();
    SweepReleased();
    if (placed != Outcome::Drawn) {
        generation = NextGeneration();
        return placed;
    }
    if (kept == nullptr) {
        const SDL_Rect area = BlockQuads::DrawableArea(renderer);
        blockQuads.Collect(block, blockPlacements, x, y, &area);
        blockQuads.Send(renderer, textState, color);
        return Outcome::Drawn;
    }
    blockQuads.Collect(block, blockPlacements, x, y, nullptr);
    blockTextures.Release(kept->texture);
    blockQuads.Keep(color, x, y, generation, *kept);
    // A small block is given a texture of its own, one copy per draw instead of a quad a glyph,
    // where copying the whole block costs less than the quads: not for a few large glyphs.
    if (BlockRasterizer::IsAddressable(block) &&
        block.width * block.height <= BlockTextures::kMaxPixels &&
        block.width * block.height <= blockQuads.Cost(kPixelsPerQuad)) {
        BlockRasterizer::Fill(block, {255, 255, 255, color.a}, scratch,
                              BlockRasterizer::Overlap::Over);
        kept->texture = blockTextures.Add(renderer, scratch.bitmap);
        kept->textureAlpha = color.a;
        scratch.Bound(kMaxKeptBlockScratchBytes);
    }
    DrawKept(*kept, x, y);
    return Outcome::Drawn;
}

// Each glyph's placement: those the atlases have first (their pages marked used), then the
// missing ones of each face added together, each distinct glyph once, so that a new page is
// sized for all of them. A face without a glyph to show gets no atlas.
GlyphAtlasCache::Outcome GlyphAtlasCache::PlaceBlock(const BlockLayout& block, int fontSize)
{
    blockAtlases.assign(block.faces.size(), nullptr);
    blockPlacements.assign(block.glyphs.size(), nullptr);
    for (std::size_t face = 0; face < block.faces.size(); ++face) {
        const BlockLayout::Face& info = block.faces[face];
        missing.clear();
        // Neighbouring glyphs are mostly on one page: it is marked used once per run. A glyph
        // that recurs is looked up in the atlas once, in a small table by its index.
        const AtlasPage* marked = nullptr;
        recentPlacements.fill({-1, nullptr});
        for (std::size_t at = 0; at < block.glyphs.size(); ++at) {
            const BlockLayout::Placed& glyph = block.glyphs[at];
            // A fallback's glyph is shown by the named font's line, which may reach past the
            // fallback's own: it keeps the rows of a band a line deep on either side of its own
            // line, so that the block's line cuts it as RenderText's pixels are cut.
            const GlyphAtlas::VisibleRows rows =
                face == 0 ? GlyphAtlas::RowsShown(info.baseline, info.lineHeight, glyph.metrics)
                          : GlyphAtlas::RowsShown(info.baseline + info.lineHeight,
                                                  3 * info.lineHeight, glyph.metrics);
            if (glyph.face != face || rows.count == 0) {
                continue;
            }
            if (blockAtlases[face] == nullptr) {
                const GlyphAtlas::Key key{info.record, fontSize};
                blockAtlases[face] = FindAtlas(key, info.version);
                if (blockAtlases[face] == nullptr) {
                    blockAtlases[face] = &MakeAtlas(key, info.version);
                }
            }
            auto& recent = recentPlacements[static_cast<std::size_t>(glyph.metrics.index) %
                                            recentPlacements.size()];
            if (recent.first != glyph.metrics.index) {
                recent = {glyph.metrics.index, blockAtlases[face]->Find(glyph.metrics.index)};
            }
            blockPlacements[at] = recent.second;
            if (blockPlacements[at] != nullptr) {
                if (blockPlacements[at]->page != marked) {
                    marked = blockPlacements[at]->page;
                    budget.Use(marked->Backing());
                }
                continue;
            }
            const bool listed =
                std::any_of(missing.begin(), missing.end(), [&](const GlyphAtlas::Missing& m) {
                    return m.metrics.index == glyph.metrics.index;
                });
            if (!listed) {
                missing.push_back({glyph.metrics, rows});
            }
        }
        if (missing.empty()) {
            continue;
        }
        const Outcome added = blockAtlases[face]->AddMissing(
            {renderer, maxPageSide, budget, scratch}, info.record->info, info.scale, missing);
        if (added != Outcome::Drawn) {
            return added;
        }
        // Each page a missing glyph went onto was marked used as the glyph was placed.
        for (std::size_t at = 0; at < block.glyphs.size(); ++at) {
            if (block.glyphs[at].face == face && blockPlacements[at] == nullptr) {
                blockPlacements[at] = blockAtlases[face]->Find(block.glyphs[at].metrics.index);
            }
        }
    }
    return Outcome::Drawn;
}

bool GlyphAtlasCache::DrawKept(BlockQuads::Kept& kept, int x, int y)
{
    BeginDraw();
    const bool textureFits = kept.texture != 0 && kept.color.a == kept.textureAlpha;
    if (SDL_Texture* texture = textureFits ? blockTextures.Use(kept.texture) : nullptr) {
        const SDL_Color color = kept.color;
        TextureState::SetColor(texture, color.r, color.g, color.b);
        float width = 0.0f;
        float height = 0.0f;
        SDL_GetTextureSize(texture, &width, &height);
        const SDL_FRect target{static_cast<float>(x), static_cast<float>(y), width, height};
        DrawState::WholeTexture(renderer, textState, texture, target);
        return true;
    }
    if (!BlockQuads::Holds(kept, generation)) {
        return false;
    }
    for (const BlockQuads::Kept::Page& page : kept.pages) {
        budget.Use(page.page->Backing());
    }
    BlockQuads::DrawKept(renderer, textState, kept, x, y);
    return true;
}

void GlyphAtlasCache::SetMemoryLimit(std::size_t bytes)
{
    budget.SetLimit(bytes);
    SweepReleased();
    blockTextures.SetLimit(bytes);
}

std::vector<GlyphAtlasCache::AtlasView> GlyphAtlasCache::Views() const
{
    std::vector<AtlasView> views;
    for (const auto& [key, atlas] : atlases) {
        AtlasView& view = views.emplace_back(AtlasView{key.font->name, key.fontSize, {}});
        for (const std::unique_ptr<AtlasPage>& page : atlas->Pages()) {
            view.pages.push_back(page.get());
        }
    }
    return views;
}

} // namespace pinewhistle
