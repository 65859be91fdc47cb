// GlyphAtlas: the glyph index to placement table over the pages it owns, and the packing of the
// glyphs a text lacks: rasterised exactly as RenderText rasterises them, onto a page with room,
// the newest page grown, or a new page large enough for every glyph the text still lacks.
#include "text/GlyphAtlas.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <utility>

namespace pinewhistle {

namespace {

constexpr int kSmallestPageSide = 64;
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

// A box's area on a page, the gap to its neighbours included.
std::size_t CellArea(std::int64_t width, int rows)
{
    return static_cast<std::size_t>(width + 1) * static_cast<std::size_t>(rows + 1);
}

} // namespace

bool GlyphAtlas::Key::operator<(const Key& other) const
{
    if (font != other.font) {
        return std::less<const FontRecord*>{}(font, other.font);
    }
    return fontSize < other.fontSize;
}

GlyphAtlas::GlyphAtlas(const Key& atlasKey, std::uint64_t fontVersion, std::vector<Key>& emptied)
    : key(atlasKey), version(fontVersion), emptiedAtlases(emptied)
{}

GlyphAtlas::~GlyphAtlas() = default;

const GlyphAtlas::Placement* GlyphAtlas::Find(int glyphIndex) const
{
    const auto found = placements.find(glyphIndex);
    return found != placements.end() ? &found->second : nullptr;
}

AtlasOutcome GlyphAtlas::AddMissing(const Packing& packing, const stbtt_fontinfo& font, float scale,
                                    const std::vector<Missing>& missing)
{
    missingArea = 0;
    for (const Missing& glyph : missing) {
        missingArea += CellArea(glyph.metrics.width, glyph.rows.count);
    }
    for (const Missing& glyph : missing) {
        const Placement* added = nullptr;
        const AtlasOutcome outcome =
            AddGlyph(packing, font, scale, glyph.metrics, glyph.rows, added);
        if (outcome != AtlasOutcome::Drawn) {
            return outcome;
        }
    }
    return UploadPages(packing.budget);
}

AtlasOutcome GlyphAtlas::AddGlyph(const Packing& packing, const stbtt_fontinfo& font, float scale,
                                  const GlyphMetrics& glyph, VisibleRows rows,
                                  const Placement*& added)
{
    if (glyph.width >= packing.maxPageSide || rows.count >= packing.maxPageSide) {
        return AtlasOutcome::Uncacheable;
    }
    const int width = static_cast<int>(glyph.width);
    AtlasPage* page = nullptr;
    SDL_Point corner{0, 0};
    const AtlasOutcome placed = PlaceIn(packing, width, rows.count, page, corner);
    if (placed != AtlasOutcome::Drawn) {
        return placed;
    }
    missingArea -= CellArea(glyph.width, rows.count);
    TextScratch& scratch = packing.scratch;
    scratch.coverage.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows.count));
    TextRasterizer::RasterizeGlyph(font, scale, glyph, {rows.first, rows.count, 0, width}, scratch,
                                   scratch.coverage.data());
    page->Write(corner, width, rows.count, scratch.coverage.data());
    added = &(placements[glyph.index] = {page, corner, rows.first, rows.count});
    scratch.Bound(kMaxKeptScratchBytes);
    return AtlasOutcome::Drawn;
}

AtlasOutcome GlyphAtlas::PlaceIn(const Packing& packing, int width, int height, AtlasPage*& page,
                                 SDL_Point& corner)
{
    for (const std::unique_ptr<AtlasPage>& candidate : pages) {
        if (const std::optional<SDL_Point> room = candidate->Place(width, height)) {
            packing.budget.Use(candidate->Backing());
            page = candidate.get();
            corner = *room;
            return AtlasOutcome::Drawn;
        }
    }
    if (!pages.empty()) {
        if (const std::optional<AtlasOutcome> grown =
                GrowNewest(packing, width, height, page, corner)) {
            return *grown;
        }
    }
    const int side = NewPageSide(std::max(width, height), packing.maxPageSide);
    if (!packing.budget.MakeRoom(AtlasPage::BytesForSide(side))) {
        return AtlasOutcome::Uncacheable;
    }
    std::unique_ptr<AtlasPage> made = AtlasPage::Create(packing.renderer, side);
    if (!made) {
        SDL_Log("Failed to create texture: %s", SDL_GetError());
        return AtlasOutcome::Failed;
    }
    pages.push_back(std::move(made));
    page = pages.back().get();
    packing.budget.Add(*this, page->Backing(), page->Bytes());
    corner = *page->Place(width, height);
    return AtlasOutcome::Drawn;
}

// The newest page doubled until the box fits; empty when it has become as large as a page may be
// and the box still does not fit.
std::optional<AtlasOutcome> GlyphAtlas::GrowNewest(const Packing& packing, int width, int height,
                                                   AtlasPage*& page, SDL_Point& corner)
{
    AtlasPage& newest = *pages.back();
    // In use from here on: making room must not release the page it grows.
    packing.budget.Use(newest.Backing());
    while (newest.Side() < packing.maxPageSide) {
        const int grownSide = newest.Side() * 2;
        if (!packing.budget.MakeRoom(AtlasPage::BytesForSide(grownSide) - newest.Bytes())) {
            return AtlasOutcome::Uncacheable;
        }
        if (!newest.Grow(packing.renderer, grownSide)) {
            SDL_Log("Failed to create texture: %s", SDL_GetError());
            return AtlasOutcome::Failed;
        }
        packing.budget.Resized(newest.Backing(), newest.Bytes());
        if (const std::optional<SDL_Point> room = newest.Place(width, height)) {
            page = &newest;
            corner = *room;
            return AtlasOutcome::Drawn;
        }
    }
    return std::nullopt;
}

// Shelves waste some room beside boxes of unequal height: a quarter more than the boxes' area.
int GlyphAtlas::NewPageSide(int longestSide, int maxPageSide) const
{
    const auto wanted = static_cast<double>(missingArea) * 1.25;
    int side = std::max(kSmallestPageSide, PowerOfTwoAtLeast(longestSide + 1));
    while (side < maxPageSide && static_cast<double>(side) * side < wanted) {
        side *= 2;
    }
    return std::min(side, maxPageSide);
}

// A page whose upload failed holds glyphs its texture lacks: it is released, never drawn.
AtlasOutcome GlyphAtlas::UploadPages(AtlasBudget& budget)
{
    for (const std::unique_ptr<AtlasPage>& page : pages) {
        if (!page->Upload()) {
            SDL_Log("Failed to update texture: %s", SDL_GetError());
            budget.Remove(page->Backing());
            ReleasePage(*page);
            return AtlasOutcome::Failed;
        }
    }
    return AtlasOutcome::Drawn;
}

void GlyphAtlas::ReleasePage(const AtlasPage& page)
{
    std::erase_if(placements, [&page](const auto& entry) { return entry.second.page == &page; });
    std::erase_if(
        pages, [&page](const std::unique_ptr<AtlasPage>& owned) { return owned.get() == &page; });
}

void GlyphAtlas::ForgetPages(AtlasBudget& budget) const
{
    for (const std::unique_ptr<AtlasPage>& page : pages) {
        budget.Remove(page->Backing());
    }
}

AtlasPage* GlyphAtlas::PageOf(const AtlasTexture& backing) const
{
    for (const std::unique_ptr<AtlasPage>& page : pages) {
        if (&page->Backing() == &backing) {
            return page.get();
        }
    }
    return nullptr;
}

bool GlyphAtlas::Refill(AtlasTexture& backing)
{
    return PageOf(backing)->Refill();
}

void GlyphAtlas::Release(AtlasTexture& backing)
{
    ReleasePage(*PageOf(backing));
    if (pages.empty()) {
        emptiedAtlases.push_back(key);
    }
}

void GlyphAtlas::ForgetTextures()
{
    for (const std::unique_ptr<AtlasPage>& page : pages) {
        page->ForgetTexture();
    }
}

} // namespace pinewhistle
