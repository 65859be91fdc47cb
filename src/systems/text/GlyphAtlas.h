// The glyphs of one font at one pixel height that have been drawn, each rasterised once into an
// atlas page: the rows of its box that a text of that height can show, all its columns.
#pragma once

#include "systems/text/AtlasPage.h"
#include "systems/text/TextRasterizer.h"

#include <SDL3/SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace pinewhistle {

class GlyphAtlas {
public:
    // Where a glyph's coverage lies: its rows firstRow .. firstRow + rows - 1 of the box, every
    // column, with the top-left at corner of page.
    struct Placement {
        AtlasPage* page;
        SDL_Point corner;
        int firstRow;
        int rows;
    };

    // fontVersion names the registered font the glyphs come from.
    explicit GlyphAtlas(std::uint64_t fontVersion);

    std::uint64_t Version() const { return version; }
    // What measuring texts in this font and size has learnt so far.
    MeasuredBytes& Measured() { return measured; }

    // Null for a glyph not in the atlas.
    const Placement* Find(int glyphIndex) const;
    // The stored placement keeps its address until its page is released.
    const Placement& Add(int glyphIndex, const Placement& placement);

    const std::vector<std::unique_ptr<AtlasPage>>& Pages() const { return pages; }
    AtlasPage& AddPage(std::unique_ptr<AtlasPage> page);
    // Destroys the page and forgets the glyphs on it; they are rasterised again when next drawn.
    void ReleasePage(const AtlasPage* page);
    // For the renderer's destruction, which has already destroyed every texture.
    void ForgetTextures();

private:
    std::uint64_t version;
    MeasuredBytes measured;
    std::vector<std::unique_ptr<AtlasPage>> pages;
    std::unordered_map<int, Placement> placements;
};

} // namespace pinewhistle
