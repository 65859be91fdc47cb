// The glyph atlases of one SDL renderer, one per (font registry, font name, pixel height), and
// the drawing of a measured text from them. The cache belongs to the renderer: it is made on
// first use, kept in the renderer's properties and destroyed with the renderer, so no texture
// outlives it and every text renderer drawing for that renderer shares it. Pages beyond the
// memory limit are released least recently used first.
#pragma once

#include "pinewhistle/systems/text/TextRenderer.h"
#include "systems/text/BlockLayout.h"
#include "systems/text/GlyphAtlas.h"
#include "systems/text/TextRasterizer.h"

#include <SDL3/SDL.h>
#include <stb/stb_truetype.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pinewhistle {

class GlyphAtlasCache {
public:
    // Which atlas: the registry the font came from, its name there, the pixel height.
    struct Key {
        const void* registry;
        std::string fontName;
        int fontSize;
        bool operator<(const Key& other) const;
    };

    enum class Outcome {
        Drawn,
        // TextRasterizer::Measure refused the text; nothing was drawn, nothing logged.
        Refused,
        // The text needs a glyph larger than a page, or more memory than the limit lets the
        // atlases hold; nothing was drawn, nothing logged.
        Uncacheable,
        // A page could not be made or filled; one line is in SDL's log, nothing was drawn.
        Failed,
    };

    static constexpr std::size_t kDefaultMemoryLimit = std::size_t{64} << 20;

    // The renderer's cache, made on first use; null (SDL's error set) when the renderer has no
    // properties to keep it in.
    static GlyphAtlasCache* Of(SDL_Renderer* renderer);
    // The renderer's cache if it has one yet, else null.
    static GlyphAtlasCache* Find(SDL_Renderer* renderer);

    // Lays the text out as TextRasterizer::Measure does, at the key's size in font, and draws it
    // with its top-left at (x, y). fontVersion is the registry's version of the font: atlases
    // of the same name made from another version are released first.
    Outcome Draw(const Key& key, std::uint64_t fontVersion, const stbtt_fontinfo& font,
                 const std::string& text, SDL_Color color, int x, int y);

    // A block's vertices kept between draws, one list per atlas page: valid while the cache's
    // pages stay as they were (no page released, grown or lost since), which the generation
    // tells.
    struct Kept {
        struct Page {
            AtlasPage* page;
            std::vector<SDL_Vertex> vertices;
            std::vector<int> indices;
        };
        std::uint64_t generation = 0;
        int x = 0;
        int y = 0;
        std::vector<Page> pages;
    };

    // Draws a laid-out block with its top-left at (x, y): each glyph from the atlas of its face
    // at fontSize (the registry's atlases, shared with the one-line path), cut to its line's
    // box, in the colour with its alpha. Never Refused. With kept, its vertices are kept there
    // and drawn from there.
    Outcome DrawBlock(const void* registry, int fontSize, const BlockLayout& block, SDL_Color color,
                      int x, int y, Kept* kept = nullptr);
    // Draws kept vertices again, moved to (x, y), one SDL_RenderGeometry call per page. False,
    // nothing drawn, when the pages they use may have changed since they were kept.
    bool DrawKept(Kept& kept, int x, int y);

    // Releases pages at once until the atlases hold at most bytes.
    void SetMemoryLimit(std::size_t bytes);
    TextRenderer::AtlasUsage GetUsage() const;

    ~GlyphAtlasCache();
    GlyphAtlasCache(const GlyphAtlasCache&) = delete;
    GlyphAtlasCache& operator=(const GlyphAtlasCache&) = delete;

private:
    // Rows first .. first + count - 1 of a glyph's box.
    struct VisibleRows {
        int first;
        int count;
    };

    static VisibleRows RowsShown(const TextLayout& layout, const TextLayout::Glyph& glyph);
    static VisibleRows RowsShown(int baseline, int lineHeight, const GlyphMetrics& glyph);

    struct Quad {
        AtlasPage* page;
        SDL_FRect target;
        SDL_FRect source;
    };

    explicit GlyphAtlasCache(SDL_Renderer* owner);
    static std::uint64_t NextGeneration();
    // Every kept vertex list goes stale: a page was released, grown or lost.
    void PagesChanged();
    // Counts the draw, and starts the atlases anew when the device took their textures.
    void StartDraw();
    void Keep(Kept& kept, SDL_Color color, int x, int y);
    static SDL_FColor VertexColor(SDL_Color color, float alpha);
    static void SDLCALL DestroyWithRenderer(void* userdata, void* value);
    static bool SDLCALL WatchDevice(void* userdata, SDL_Event* event);

    GlyphAtlas* FindAtlas(const Key& key, std::uint64_t fontVersion);
    Outcome Prepare(GlyphAtlas& atlas, const stbtt_fontinfo& font, const TextLayout& layout);
    Outcome AddGlyph(GlyphAtlas& atlas, const stbtt_fontinfo& font, float scale,
                     const TextLayout::Glyph& glyph, VisibleRows rows,
                     const GlyphAtlas::Placement*& added);
    Outcome PlaceIn(GlyphAtlas& atlas, int width, int height, AtlasPage*& page, SDL_Point& corner);
    int NewPageSide(int longestSide) const;
    Outcome UploadPages(GlyphAtlas& atlas);
    void CollectQuads(const std::string& text, const TextLayout& layout, int x, int y);
    Outcome PlaceBlock(const BlockLayout& block);
    void CollectBlockQuads(const BlockLayout& block, int x, int y);
    void DrawQuads(SDL_Color color, float alpha);
    void AddQuad(const Quad& quad, const SDL_FColor& color);
    void DrawVertices(const AtlasPage& page);
    bool MakeRoom(std::size_t extraBytes);

    SDL_Renderer* renderer;
    SDL_WindowID window;
    // Set when the renderer's device was reset or lost: every texture's content is gone, and
    // the next draw starts the atlases anew.
    std::atomic<bool> texturesLost{false};
    std::size_t memoryLimit = kDefaultMemoryLimit;
    std::uint64_t generation = NextGeneration();
    int maxPageSide;
    // Counts the draws; a page stamped with the current one is in use and is never released.
    std::uint64_t drawCount = 0;
    std::map<Key, std::unique_ptr<GlyphAtlas>> atlases;
    // The atlas the current draw fills, while it does; for a block, the atlas of each face.
    const GlyphAtlas* drawing = nullptr;
    std::vector<GlyphAtlas*> blockAtlases;
    std::vector<const GlyphAtlas::Placement*> blockPlacements;
    // The current draw's: each glyph slot's placement (null for a glyph without visible
    // rows), and the page area the glyphs not yet placed need.
    std::array<const GlyphAtlas::Placement*, 256> placementOfSlot{};
    std::size_t missingArea = 0;
    // What measuring learns before the text's atlas exists.
    MeasuredBytes firstMeasured;
    // Kept between draws only to reuse their memory.
    TextScratch scratch;
    std::vector<Quad> quads;
    std::vector<const AtlasPage*> pagesDrawn;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

} // namespace pinewhistle
