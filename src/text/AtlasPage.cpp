// AtlasPage: the coverage copy, and uploads converted to the texture's white.
#include "text/AtlasPage.h"

#include <algorithm>
#include <cstring>

namespace pinewhistle {

namespace {

// White, so that the draw colour alone decides the text's colour; coverage in the alpha bits.
constexpr Uint32 kWhite = 0xFFFFFF00u;
// Between boxes, so that a renderer sampling a texel's neighbour still reads transparency.
constexpr int kGap = 1;

std::size_t Area(int side)
{
    return static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
}

// Where pixel (column, row) lies in row-major memory of the given stride.
std::size_t At(int column, int row, int stride)
{
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(stride) +
           static_cast<std::size_t>(column);
}

} // namespace

std::unique_ptr<AtlasPage> AtlasPage::Create(SDL_Renderer* renderer, int side)
{
    std::unique_ptr<AtlasPage> page(new AtlasPage(side));
    if (!page->texture.Make(renderer)) {
        return nullptr;
    }
    return page;
}

AtlasPage::AtlasPage(int pageSide)
    : texture(pageSide, pageSide, SDL_PIXELFORMAT_RGBA8888, SDL_SCALEMODE_NEAREST),
      coverage(Area(pageSide), 0)
{}

AtlasPage::~AtlasPage() = default;

std::size_t AtlasPage::BytesForSide(int side)
{
    return Area(side) * (sizeof(Uint32) + 1);
}

std::optional<SDL_Point> AtlasPage::Place(int width, int height)
{
    SDL_Point corner{0, 0};
    if (!texture.Packer().Reserve(width + kGap, height + kGap, corner)) {
        return std::nullopt;
    }
    return corner;
}

void AtlasPage::Write(SDL_Point corner, int width, int height, const unsigned char* rows)
{
    for (int row = 0; row < height; ++row) {
        std::memcpy(&coverage[At(corner.x, corner.y + row, Side())], rows + At(0, row, width),
                    static_cast<std::size_t>(width));
    }
    const SDL_Rect box{corner.x, corner.y, width, height};
    if (dirty.w == 0) {
        dirty = box;
    } else {
        SDL_GetRectUnion(&dirty, &box, &dirty);
    }
}

bool AtlasPage::Upload()
{
    if (dirty.w == 0) {
        return true;
    }
    const SDL_Rect rect = dirty;
    dirty = {0, 0, 0, 0};
    return UploadRect(rect);
}

bool AtlasPage::UploadRect(const SDL_Rect& rect)
{
    std::vector<Uint32> pixels(static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h));
    for (int row = 0; row < rect.h; ++row) {
        const unsigned char* source = &coverage[At(rect.x, rect.y + row, Side())];
        Uint32* target = &pixels[At(0, row, rect.w)];
        for (int column = 0; column < rect.w; ++column) {
            target[column] = kWhite | source[column];
        }
    }
    return texture.Update(rect, pixels.data(), rect.w * static_cast<int>(sizeof(Uint32)));
}

// Everything placed so far lies on the shelves: the rows they use, width columns of them.
bool AtlasPage::UploadShelves(int width)
{
    const int usedHeight = texture.Packer().UsedHeight();
    return usedHeight == 0 || UploadRect({0, 0, width, usedHeight});
}

bool AtlasPage::Refill()
{
    dirty = {0, 0, 0, 0};
    return UploadShelves(Side());
}

bool AtlasPage::Grow(SDL_Renderer* renderer, int newSide)
{
    const int oldSide = Side();
    if (!texture.Resize(renderer, newSide, newSide)) {
        return false;
    }
    std::vector<unsigned char> grownCoverage(Area(newSide), 0);
    for (int row = 0; row < oldSide; ++row) {
        std::memcpy(&grownCoverage[At(0, row, newSide)], &coverage[At(0, row, oldSide)],
                    static_cast<std::size_t>(oldSide));
    }
    std::swap(coverage, grownCoverage);
    // Everything placed so far lies inside the old side.
    if (!UploadShelves(oldSide)) {
        std::swap(coverage, grownCoverage);
        texture.RestoreResized();
        return false;
    }
    texture.KeepResized();
    dirty = {0, 0, 0, 0};
    return true;
}

} // namespace pinewhistle
