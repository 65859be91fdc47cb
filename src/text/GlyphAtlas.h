// The glyphs of one font at one pixel height that have been drawn, each rasterised once into one
// of the atlas's pages: the rows of its box that a text of that height can show, all its
// columns. The atlas packs the glyphs a text lacks onto its pages (a page it has, its newest
// page grown, or a new page sized for all of them), asking the budget for room first; the
// budget may release its pages (least recently used first) and has it refill them from their
// coverage after a device reset or loss.
#pragma once

#include "graphics/atlas/AtlasBudget.h"
#include "text/AtlasPage.h"
#include "text/TextRasterizer.h"

#include <SDL3/SDL.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace pinewhistle {

struct FontRecord;

// How a draw from the atlases ended.
enum class AtlasOutcome {
    Drawn,
    // The text needs a glyph larger than a page, or more memory than the limit lets the
    // atlases hold; nothing was drawn, nothing logged.
    Uncacheable,
    // A page could not be made or filled; one line is in SDL's log, nothing was drawn.
    Failed,
};

class GlyphAtlas final : public AtlasBudget::Releaser {
public:
    // Which atlas: the registry's record of the font, the pixel height.
    struct Key {
        const FontRecord* font;
        int fontSize;
        bool operator==(const Key&) const = default;
        bool operator<(const Key& other) const;
    };

    // Where a glyph's coverage lies: its rows firstRow .. firstRow + rows - 1 of the box, every
    // column, with the top-left at corner of page.
    struct Placement {
        AtlasPage* page;
        SDL_Point corner;
        int firstRow;
        int rows;
    };

    // Rows first .. first + count - 1 of a glyph's box.
    struct VisibleRows {
        int first;
        int count;
    };

    // What packing works with, shared by every atlas of the renderer.
    struct Packing {
        SDL_Renderer* renderer;
        int maxPageSide;
        AtlasBudget& budget;
        TextScratch& scratch;
    };

    // The rows of a glyph's box that a line whose baseline and height are given shows, the same
    // at every pen position; empty (count 0) for a glyph without area there.
    // Inline: it is asked for every glyph of every text drawn.
    static VisibleRows RowsShown(int baseline, int lineHeight, const GlyphMetrics& glyph)
    {
        const std::int64_t top = std::int64_t{baseline} + glyph.y0;
        const std::int64_t first = std::max<std::int64_t>(0, -top);
        const std::int64_t end = std::min<std::int64_t>(glyph.height, lineHeight - top);
        if (glyph.width <= 0 || first >= end) {
            return {0, 0};
        }
        return {static_cast<int>(first), static_cast<int>(end - first)};
    }

    // fontVersion names the registered font the glyphs come from; emptied is where the atlas
    // puts its key when the budget releases its last page, for its owner to erase it.
    GlyphAtlas(const Key& atlasKey, std::uint64_t fontVersion, std::vector<Key>& emptied);
    ~GlyphAtlas() override;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const Key& GetKey() const { return key; }
    std::uint64_t Version() const { return version; }

    // The glyph's placement, its page not marked, or null when the atlas lacks it.
    const Placement* Find(int glyphIndex) const;
    // A glyph the atlas lacks, with the rows of its box to keep.
    struct Missing {
        GlyphMetrics metrics;
        VisibleRows rows;
    };
    // Rasterises each missing glyph (distinct, none in the atlas yet) into pages sized for all
    // of them, then uploads what was added.
    AtlasOutcome AddMissing(const Packing& packing, const stbtt_fontinfo& font, float scale,
                            const std::vector<Missing>& missing);

    bool HasPages() const { return !pages.empty(); }
    // Its pages, for a picture of what it holds.
    const std::vector<std::unique_ptr<AtlasPage>>& Pages() const { return pages; }
    // Destroys the page and forgets the glyphs on it; they are rasterised again when next drawn.
    void ReleasePage(const AtlasPage& page);
    // Tells the budget that every page goes with this atlas.
    void ForgetPages(AtlasBudget& budget) const;
    // For the renderer's destruction, which has already destroyed every texture.
    void ForgetTextures();

    // Fills the page again from its coverage copy.
    bool Refill(AtlasTexture& backing) override;
    // Releases the page as ReleasePage does; the atlas's key goes to emptied with its last page.
    void Release(AtlasTexture& backing) override;

private:
    AtlasOutcome AddGlyph(const Packing& packing, const stbtt_fontinfo& font, float scale,
                          const GlyphMetrics& glyph, VisibleRows rows, const Placement*& added);
    AtlasOutcome PlaceIn(const Packing& packing, int width, int height, AtlasPage*& page,
                         SDL_Point& corner);
    std::optional<AtlasOutcome> GrowNewest(const Packing& packing, int width, int height,
                                           AtlasPage*& page, SDL_Point& corner);
    int NewPageSide(int longestSide, int maxPageSide) const;
    AtlasOutcome UploadPages(AtlasBudget& budget);
    AtlasPage* PageOf(const AtlasTexture& backing) const;

    Key key;
    std::uint64_t version;
    std::vector<Key>& emptiedAtlases;
    std::vector<std::unique_ptr<AtlasPage>> pages;
    std::unordered_map<int, Placement> placements;
    // The page area the glyphs the current block still lacks need.
    std::size_t missingArea = 0;
};

} // namespace pinewhistle
