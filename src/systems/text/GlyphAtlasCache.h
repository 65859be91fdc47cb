// The glyph atlases of one SDL renderer, one per (font record, pixel height), with the watch on
// the renderer's device, and the drawing of a text from them. The cache belongs to the
// renderer: it is made on first use, kept in the renderer's properties and destroyed with the
// renderer, so no texture outlives it and every text renderer drawing for that renderer shares
// it. Pages beyond the memory limit are released least recently used first, and an atlas whose
// last page goes, goes with it: the cache never holds an atlas without pages.
#pragma once

#include "pinewhistle/systems/text/AtlasUsage.h"
#include "systems/DeviceLossWatch.h"
#include "systems/text/AtlasBudget.h"
#include "systems/text/BlockLayout.h"
#include "systems/text/BlockQuads.h"
#include "systems/text/BlockTextures.h"
#include "systems/text/GlyphAtlas.h"
#include "systems/text/TextRasterizer.h"

#include <SDL3/SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace pinewhistle {

struct FontRecord;

class GlyphAtlasCache {
public:
    using Outcome = AtlasOutcome;

    static constexpr std::size_t kDefaultMemoryLimit = AtlasBudget::kDefaultLimit;

    // The renderer's cache, made on first use; null (SDL's error set) when the renderer has no
    // properties to keep it in.
    static GlyphAtlasCache* Of(SDL_Renderer* renderer);
    // The renderer's cache if it has one yet, else null.
    static GlyphAtlasCache* Find(SDL_Renderer* renderer);

    // Draws a laid-out block with its top-left at (x, y): each glyph from the atlas of its face
    // at fontSize, cut to its line's box, in the colour with its alpha. Atlases of a face made
    // from an earlier registration of its name are released first. With kept, the vertices are
    // kept there, and drawn from there, for DrawKept.
    Outcome DrawBlock(const BlockLayout& block, int fontSize, SDL_Color color, int x, int y,
                      BlockQuads::Kept* kept = nullptr);
    // Draws a kept block again at (x, y): from its own texture while the block textures hold it
    // and the colour has the alpha it was made in, else from its vertices. False, nothing drawn,
    // when it has no texture and a page its vertices use may have been released, grown or lost
    // since they were kept.
    bool DrawKept(BlockQuads::Kept& kept, int x, int y);

    // Releases pages at once until the atlases hold at most bytes.
    void SetMemoryLimit(std::size_t bytes);
    AtlasUsage GetUsage() const;

    ~GlyphAtlasCache();
    GlyphAtlasCache(const GlyphAtlasCache&) = delete;
    GlyphAtlasCache& operator=(const GlyphAtlasCache&) = delete;

private:
    using Atlases = std::map<GlyphAtlas::Key, std::unique_ptr<GlyphAtlas>>;

    explicit GlyphAtlasCache(SDL_Renderer* owner);
    // Taken from one counter for every cache, so that a cache made where a destroyed one was
    // never shares a generation with it.
    static std::uint64_t NextGeneration();
    // Starts a draw: counts it for the budget and starts anew when the device took the
    // textures.
    void BeginDraw();
    Outcome PlaceBlock(const BlockLayout& block, int fontSize);
    bool InBlock(const GlyphAtlas& atlas) const;
    static void SDLCALL DestroyWithRenderer(void* userdata, void* value);

    GlyphAtlas* FindAtlas(const GlyphAtlas::Key& key, std::uint64_t fontVersion);
    GlyphAtlas& MakeAtlas(const GlyphAtlas::Key& key, std::uint64_t fontVersion);
    Atlases::iterator Erase(Atlases::iterator atlas);
    void ReleasePage(GlyphAtlas& atlas, const AtlasPage& page);
    void EraseIfEmpty(const GlyphAtlas& atlas);

    SDL_Renderer* renderer;
    // A reset or lost device took every texture's content: the next draw starts the atlases
    // anew.
    DeviceLossWatch deviceWatch;
    int maxPageSide;
    AtlasBudget budget;
    Atlases atlases;
    // The atlas the current draw fills, while it does: it stays while it has no pages yet. For
    // a block, the atlas of each face that has glyphs to show (null for the others).
    const GlyphAtlas* drawing = nullptr;
    std::vector<GlyphAtlas*> blockAtlases;
    std::vector<const GlyphAtlas::Placement*> blockPlacements;
    std::vector<GlyphAtlas::Missing> missing;
    std::array<std::pair<int, const GlyphAtlas::Placement*>, 16> recentPlacements{};
    BlockQuads blockQuads;
    BlockTextures blockTextures;
    // Changes whenever a page is released or an atlas erased: vertices kept before then may
    // name a page that is gone.
    std::uint64_t generation = NextGeneration();
    // Kept between draws only to reuse their memory.
    TextScratch scratch;
};

} // namespace pinewhistle
