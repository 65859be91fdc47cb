// The glyph atlases of one SDL renderer, one per (font record, pixel height), and the drawing of
// a text from them. The cache belongs to the
// renderer: it is made on first use, kept in the renderer's properties and destroyed with the
// renderer, so no texture outlives it and every text renderer drawing for that renderer shares
// it. Its pages are counted by the renderer's AtlasBudget beside the pictures' pages: beyond the
// memory limit the least recently used are released, and an atlas whose last page went goes with
// it at the end of the draw, so that between draws the cache holds no atlas without pages. After a
// device reset or loss the budget has every page filled again from its coverage copy.
#pragma once

#include "graphics/DrawState.h"
#include "graphics/atlas/AtlasBudget.h"
#include "pinewhistle/text/AtlasUsage.h"
#include "text/BlockLayout.h"
#include "text/BlockQuads.h"
#include "text/BlockTextures.h"
#include "text/GlyphAtlas.h"
#include "text/TextRasterizer.h"

#include <SDL3/SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pinewhistle {

struct FontRecord;

class GlyphAtlasCache {
public:
    using Outcome = AtlasOutcome;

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
    // Fonts and sizes that have glyphs in the atlases.
    std::size_t AtlasCount() const { return atlases.size(); }
    // One font and size's atlas, for a picture of what the atlases hold (the inspector's).
    struct AtlasView {
        // The font's registered name (empty once it is unloaded) and its pixel size.
        std::string font;
        int size;
        std::vector<const AtlasPage*> pages;
    };
    // Every atlas, by font and size.
    std::vector<AtlasView> Views() const;

    ~GlyphAtlasCache();
    GlyphAtlasCache(const GlyphAtlasCache&) = delete;
    GlyphAtlasCache& operator=(const GlyphAtlasCache&) = delete;

private:
    using Atlases = std::map<GlyphAtlas::Key, std::unique_ptr<GlyphAtlas>>;

    GlyphAtlasCache(SDL_Renderer* owner, AtlasBudget& rendererBudget);
    // Taken from one counter for every cache, so that a cache made where a destroyed one was
    // never shares a generation with it.
    static std::uint64_t NextGeneration();
    // Starts a draw: counts it for the budget, which restores the pages when the device took
    // the textures.
    void BeginDraw();
    Outcome PlaceBlock(const BlockLayout& block, int fontSize);
    static void SDLCALL DestroyWithRenderer(void* userdata, void* value);

    GlyphAtlas* FindAtlas(const GlyphAtlas::Key& key, std::uint64_t fontVersion);
    GlyphAtlas& MakeAtlas(const GlyphAtlas::Key& key, std::uint64_t fontVersion);
    Atlases::iterator Erase(Atlases::iterator atlas);
    void EraseIfEmpty(const GlyphAtlas& atlas);
    // After the budget released pages: kept vertices may name them, and atlases left without
    // pages go.
    void SweepReleased();

    SDL_Renderer* renderer;
    int maxPageSide;
    AtlasBudget& budget;
    // What the renderer's text follows (blend mode, camera), kept with the renderer as this
    // cache is, so that no draw looks it up.
    const DrawState::TextState& textState;
    // The budget's counts when last looked at: releases sweep the atlases, a reset or lost
    // device takes the block textures (their pixels are not kept).
    std::uint64_t releasesSeen;
    std::uint64_t lossesSeen;
    // The keys of atlases whose last page the budget released since the last sweep; before the
    // atlases, which hold it, so that it outlives them.
    std::vector<GlyphAtlas::Key> emptied;
    Atlases atlases;
    // For a block, the atlas of each face that has glyphs to show (null for the others).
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
