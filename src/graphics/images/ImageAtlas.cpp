// ImageAtlas: pages found or made for a picture, its pixels uploaded with their gutter, cells
// given back and sparse pages emptied into the others, pages released with their last picture,
// and every page filled again after a device reset.
#include "graphics/images/ImageAtlas.h"

#include "graphics/atlas/RendererProperty.h"
#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/graphics/images/ImageManager.h"

#include <algorithm>
#include <cstring>

namespace pinewhistle {

namespace {

constexpr const char* kPropertyName = "pinewhistle.image_atlas";
// Four MiB a page: room for many sprites, little for a game that has a few.
constexpr int kLargestPageSide = 1024;
// A packed picture's cell: the picture and one pixel of gutter on each side.
constexpr int kGutter = 1;
constexpr std::size_t kRgbaBytes = 4;

std::int64_t CellArea(int width, int height)
{
    return std::int64_t{width + 2 * kGutter} * std::int64_t{height + 2 * kGutter};
}

SDL_Point CellCorner(SDL_Point pictureCorner)
{
    return {pictureCorner.x - kGutter, pictureCorner.y - kGutter};
}

// Less than half of the page is taken: two such pages of a filter are one too many.
bool Sparse(const ImageAtlas::Page& page)
{
    return page.shared && page.reserved == 0 &&
           page.usedArea * 2 < std::int64_t{page.texture.Width()} * page.texture.Height();
}

SDL_ScaleMode ScaleModeOf(ImageFilter filter)
{
    return filter == ImageFilter::Linear ? SDL_SCALEMODE_LINEAR : SDL_SCALEMODE_NEAREST;
}

// The picture with its edge pixels repeated once all round, as clamp-to-edge sampling reads it.
std::vector<std::uint8_t> WithGutter(int width, int height, const std::uint8_t* pixels)
{
    const int cellWidth = width + 2 * kGutter;
    const int cellHeight = height + 2 * kGutter;
    std::vector<std::uint8_t> cell(static_cast<std::size_t>(cellWidth) *
                                   static_cast<std::size_t>(cellHeight) * kRgbaBytes);
    for (int row = 0; row < cellHeight; ++row) {
        const int sourceRow = std::clamp(row - kGutter, 0, height - 1);
        const std::uint8_t* source = pixels + static_cast<std::size_t>(sourceRow) *
                                                  static_cast<std::size_t>(width) * kRgbaBytes;
        std::uint8_t* target = cell.data() + static_cast<std::size_t>(row) *
                                                 static_cast<std::size_t>(cellWidth) * kRgbaBytes;
        std::memcpy(target, source, kRgbaBytes);
        std::memcpy(target + kRgbaBytes, source, static_cast<std::size_t>(width) * kRgbaBytes);
        std::memcpy(target + static_cast<std::size_t>(width + 1) * kRgbaBytes,
                    source + static_cast<std::size_t>(width - 1) * kRgbaBytes, kRgbaBytes);
    }
    return cell;
}

} // namespace

ImageAtlas::Page::Page(int pageWidth, int pageHeight, ImageFilter pageFilter, bool isShared)
    : filter(pageFilter), shared(isShared),
      texture(pageWidth, pageHeight, SDL_PIXELFORMAT_RGBA32, ScaleModeOf(pageFilter))
{}

ImageAtlas* ImageAtlas::Find(SDL_Renderer* renderer)
{
    return FindRendererProperty<ImageAtlas>(renderer, kPropertyName);
}

ImageAtlas* ImageAtlas::Of(SDL_Renderer* renderer)
{
    AtlasBudget* budget = AtlasBudget::Of(renderer);
    if (budget == nullptr) {
        return nullptr;
    }
    return RendererProperty<ImageAtlas>(
        renderer, kPropertyName, [renderer, budget] { return new ImageAtlas(renderer, *budget); },
        DestroyWithRenderer);
}

ImageAtlas::ImageAtlas(SDL_Renderer* owner, AtlasBudget& rendererBudget)
    : renderer(owner), budget(rendererBudget),
      pageSide(std::min(kLargestPageSide, Renderer::MaxTextureSize(owner)))
{}

ImageAtlas::~ImageAtlas() = default;

// The renderer destroys its textures before its properties: the pictures keep their pixels and
// draw nothing from now on. The budget may be gone too: it is not told.
void ImageAtlas::DestroyWithRenderer(void* /*userdata*/, void* value)
{
    auto* atlas = static_cast<ImageAtlas*>(value);
    for (const auto& page : atlas->pages) {
        page->texture.ForgetTexture();
        for (Image* image : page->residents) {
            image->atlas = nullptr;
            image->texture = nullptr;
        }
    }
    delete atlas;
}

bool ImageAtlas::Allocate(int width, int height, const std::uint8_t* pixels, ImageFilter filter,
                          Slot& slot)
{
    const int cellWidth = width + 2 * kGutter;
    const int cellHeight = height + 2 * kGutter;
    const bool packed = std::max(width, height) <= ImageManager::kLargestPackedSide &&
                        std::max(cellWidth, cellHeight) <= pageSide;
    Page* page = nullptr;
    SDL_Point corner{0, 0};
    if (packed) {
        for (const auto& candidate : pages) {
            if (candidate->shared && candidate->filter == filter &&
                candidate->texture.Packer().Reserve(cellWidth, cellHeight, corner)) {
                page = candidate.get();
                break;
            }
        }
        if (page == nullptr) {
            page = NewPage(pageSide, pageSide, filter, true);
            if (page == nullptr) {
                return false;
            }
            page->texture.Packer().Reserve(cellWidth, cellHeight, corner);
        }
        corner = {corner.x + kGutter, corner.y + kGutter};
    } else {
        page = NewPage(width, height, filter, false);
        if (page == nullptr) {
            return false;
        }
    }
    ++page->reserved;
    if (page->shared) {
        page->usedArea += CellArea(width, height);
    }
    slot = {page, corner, width, height};
    if (!Upload(*page, corner, width, height, pixels)) {
        Abandon(slot);
        return false;
    }
    return true;
}

void ImageAtlas::Commit(Image& image, const Slot& slot)
{
    if (image.atlas != nullptr) {
        image.atlas->Release(image);
    }
    --slot.page->reserved;
    slot.page->residents.push_back(&image);
    image.atlas = this;
    image.texture = slot.page->texture.Texture();
    image.corner = {static_cast<float>(slot.corner.x), static_cast<float>(slot.corner.y)};
}

void ImageAtlas::Abandon(const Slot& slot)
{
    --slot.page->reserved;
    FreeCell(*slot.page, slot.corner, slot.width, slot.height);
    ReleaseIfEmpty(slot.page);
}

void ImageAtlas::Release(Image& image)
{
    for (const auto& page : pages) {
        auto& residents = page->residents;
        const auto found = std::find(residents.begin(), residents.end(), &image);
        if (found != residents.end()) {
            residents.erase(found);
            FreeCell(*page, CornerOf(image), image.width, image.height);
            image.atlas = nullptr;
            image.texture = nullptr;
            const ImageFilter filter = page->filter;
            ReleaseIfEmpty(page.get());
            Compact(filter);
            return;
        }
    }
}

SDL_Point ImageAtlas::CornerOf(const Image& image)
{
    return {static_cast<int>(image.corner.x), static_cast<int>(image.corner.y)};
}

void ImageAtlas::FreeCell(Page& page, SDL_Point corner, int width, int height)
{
    if (!page.shared) {
        return;
    }
    page.texture.Packer().Free(CellCorner(corner), width + 2 * kGutter, height + 2 * kGutter);
    page.usedArea -= CellArea(width, height);
}

// The emptier of two sparse pages of the filter gives its pictures to the other pages, largest
// first so that they find room while it is plentiful, and goes when the last has moved.
void ImageAtlas::Compact(ImageFilter filter)
{
    Page* emptiest = nullptr;
    int sparsePages = 0;
    for (const auto& page : pages) {
        if (page->filter == filter && Sparse(*page)) {
            ++sparsePages;
            if (emptiest == nullptr || page->usedArea < emptiest->usedArea) {
                emptiest = page.get();
            }
        }
    }
    if (sparsePages < 2) {
        return;
    }
    std::vector<Image*> moving = emptiest->residents;
    std::sort(moving.begin(), moving.end(), [](const Image* a, const Image* b) {
        return CellArea(a->width, a->height) > CellArea(b->width, b->height);
    });
    for (Image* image : moving) {
        if (!Move(*image, *emptiest)) {
            return;
        }
    }
    ReleaseIfEmpty(emptiest);
}

// The picture to another shared page of its filter with room for it; false, the picture where it
// was, when none has room or its pixels cannot be uploaded there.
bool ImageAtlas::Move(Image& image, Page& from)
{
    const int cellWidth = image.width + 2 * kGutter;
    const int cellHeight = image.height + 2 * kGutter;
    for (const auto& page : pages) {
        SDL_Point cell{0, 0};
        if (page.get() == &from || !page->shared || page->filter != from.filter ||
            !page->texture.Packer().Reserve(cellWidth, cellHeight, cell)) {
            continue;
        }
        const SDL_Point corner{cell.x + kGutter, cell.y + kGutter};
        if (!Upload(*page, corner, image.width, image.height, image.pixels.get())) {
            page->texture.Packer().Free(cell, cellWidth, cellHeight);
            return false;
        }
        FreeCell(from, CornerOf(image), image.width, image.height);
        std::erase(from.residents, &image);
        page->usedArea += CellArea(image.width, image.height);
        page->residents.push_back(&image);
        image.texture = page->texture.Texture();
        image.corner = {static_cast<float>(corner.x), static_cast<float>(corner.y)};
        return true;
    }
    return false;
}

void ImageAtlas::RestoreIfLost()
{
    budget.RestoreIfLost();
}

// A page that could not be made again draws nothing until the next reset.
bool ImageAtlas::Refill(AtlasTexture& texture)
{
    const auto page = std::find_if(pages.begin(), pages.end(), [&texture](const auto& held) {
        return &held->texture == &texture;
    });
    bool filled = true;
    for (Image* image : (*page)->residents) {
        image->texture = texture.Texture();
        filled =
            image->texture != nullptr &&
            Upload(**page, CornerOf(*image), image->width, image->height, image->pixels.get()) &&
            filled;
    }
    return filled;
}

ImageAtlas::Usage ImageAtlas::GetUsage() const
{
    Usage usage;
    usage.textureBytes = budget.LiveBytes();
    for (const auto& page : pages) {
        (page->shared ? usage.sharedPages : usage.ownTextures) += 1;
        usage.pictures += static_cast<int>(page->residents.size());
        for (const Image* image : page->residents) {
            usage.pictureBytes += image->GetPixels().size();
        }
        usage.cellBytes += static_cast<std::size_t>(page->usedArea) * kRgbaBytes;
    }
    return usage;
}

ImageAtlas::Page* ImageAtlas::NewPage(int pageWidth, int pageHeight, ImageFilter filter,
                                      bool shared)
{
    auto page = std::make_unique<Page>(pageWidth, pageHeight, filter, shared);
    if (!page->texture.Make(renderer)) {
        return nullptr;
    }
    budget.AddLive(*this, page->texture,
                   static_cast<std::size_t>(pageWidth) * static_cast<std::size_t>(pageHeight) *
                       kRgbaBytes);
    pages.push_back(std::move(page));
    return pages.back().get();
}

// A page's cell is written with its gutter; a texture of the picture's own is written as is,
// the renderer's clamp-to-edge sampling doing what the gutter does.
bool ImageAtlas::Upload(const Page& page, SDL_Point corner, int width, int height,
                        const std::uint8_t* pixels)
{
    if (!page.shared) {
        return page.texture.Update({0, 0, width, height}, pixels,
                                   width * static_cast<int>(kRgbaBytes));
    }
    const std::vector<std::uint8_t> cell = WithGutter(width, height, pixels);
    const SDL_Rect target{corner.x - kGutter, corner.y - kGutter, width + 2 * kGutter,
                          height + 2 * kGutter};
    return page.texture.Update(target, cell.data(), target.w * static_cast<int>(kRgbaBytes));
}

void ImageAtlas::ReleaseIfEmpty(Page* page)
{
    if (!page->residents.empty() || page->reserved > 0) {
        return;
    }
    budget.Remove(page->texture);
    std::erase_if(pages, [page](const std::unique_ptr<Page>& held) { return held.get() == page; });
}

} // namespace pinewhistle
