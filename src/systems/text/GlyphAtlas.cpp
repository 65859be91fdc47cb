// GlyphAtlas: the glyph index to placement table over the pages it owns.
#include "systems/text/GlyphAtlas.h"

#include <algorithm>
#include <utility>

namespace pinewhistle {

GlyphAtlas::GlyphAtlas(std::uint64_t fontVersion) : version(fontVersion) {}

const GlyphAtlas::Placement* GlyphAtlas::Find(int glyphIndex) const
{
    const auto entry = placements.find(glyphIndex);
    return entry == placements.end() ? nullptr : &entry->second;
}

const GlyphAtlas::Placement& GlyphAtlas::Add(int glyphIndex, const Placement& placement)
{
    // A glyph already present has its placement overwritten. Rehashing leaves element addresses
    // alone, so pointers from earlier Find calls survive later additions.
    return placements[glyphIndex] = placement;
}

AtlasPage& GlyphAtlas::AddPage(std::unique_ptr<AtlasPage> page)
{
    pages.push_back(std::move(page));
    // Refers to the page itself, not the vector's slot, so it outlives reallocation of pages.
    return *pages.back();
}

void GlyphAtlas::ReleasePage(const AtlasPage* page)
{
    // Placements hold raw page pointers: any left behind would make Find return a dangling page.
    std::erase_if(placements, [page](const auto& entry) { return entry.second.page == page; });
    // Destroys the page, so the caller's pointer dangles from here on.
    std::erase_if(pages,
                  [page](const std::unique_ptr<AtlasPage>& owned) { return owned.get() == page; });
}

void GlyphAtlas::ForgetTextures()
{
    for (const std::unique_ptr<AtlasPage>& page : pages) {
        page->ForgetTexture();
    }
}

} // namespace pinewhistle
