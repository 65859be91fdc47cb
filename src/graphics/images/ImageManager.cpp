// ImageManager: files read and checked, pictures decoded within the renderer's limits and placed
// on its textures; every refusal one line in SDL's log, the registry unchanged.
#include "pinewhistle/graphics/images/ImageManager.h"

#include "diagnostics/Refusal.h"
#include "graphics/images/ImageAtlas.h"
#include "graphics/images/ImageDecoder.h"
#include "pinewhistle/graphics/Renderer.h"
#include "platform/AssetPaths.h"
#include "platform/RegularFile.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace pinewhistle {

namespace {

constexpr const char* kKind = "Image";

} // namespace

// A null renderer is accepted here; each of the three loads refuses it through HasRenderer before
// doing any other work with the picture.
ImageManager::ImageManager(SDL_Renderer* targetRenderer) : renderer(targetRenderer) {}

ImageManager::~ImageManager()
{
    // Handles may keep a record beyond the registry: none keeps its place on the textures.
    for (auto& [name, image] : images) {
        image->Empty();
    }
}

// The resolved path, not the one passed in, is what the log lines and the record in files carry.
// The renderer is checked before the file is read, so a load that cannot succeed costs no disk
// work.
bool ImageManager::Load(const std::string& name, const std::string& path)
{
    const std::string resolved = AssetPaths::Resolve(path);
    if (!HasRenderer(name, resolved)) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (!ReadRegularFile(resolved, kMaxFileBytes, bytes, reason)) {
        LogRefusal(kKind, name, resolved, reason);
        return false;
    }
    if (!Register(name, resolved, bytes.data(), bytes.size())) {
        return false;
    }
    // Reached only once the picture is registered, so a refused reload leaves what files holds for
    // this name as it was.
    files.Loaded(name, resolved);
    return true;
}

bool ImageManager::LoadFromMemory(const std::string& name, std::span<const unsigned char> bytes)
{
    if (!HasRenderer(name, kMemorySource)) {
        return false;
    }
    // A buffer of exactly kMaxFileBytes is already refused; the largest accepted is one byte less.
    if (bytes.size() >= kMaxFileBytes) {
        LogRefusal(kKind, name, kMemorySource, TooLargeInMemory(kMaxFileBytes));
        return false;
    }
    if (!Register(name, kMemorySource, bytes.data(), bytes.size())) {
        return false;
    }
    // The name's picture now comes from memory, so a file noted by an earlier Load must no longer
    // stand for it.
    files.Forget(name);
    return true;
}

bool ImageManager::HasRenderer(const std::string& name, const std::string& source) const
{
    if (renderer == nullptr) {
        LogRefusal(kKind, name, source, "no renderer to draw on (before Engine::Init)");
        return false;
    }
    return true;
}

// Decoded and placed first, so that a refusal leaves the registry as it was; the Image of an
// earlier picture of that name keeps its address and takes the new picture.
bool ImageManager::Register(const std::string& name, const std::string& source,
                            const std::uint8_t* bytes, std::size_t size)
{
    // The side limit is asked of the renderer at each load, while the byte limit is fixed.
    const ImageDecoder::Limits limits{Renderer::MaxTextureSize(renderer), kMaxDecodedBytes};
    DecodedImage decoded;
    std::string reason;
    if (!ImageDecoder::Decode(bytes, size, limits, decoded, reason)) {
        LogRefusal(kKind, name, source, reason);
        return false;
    }
    return Place(name, source, decoded);
}

bool ImageManager::LoadFromPixels(const std::string& name, int width, int height,
                                  std::span<const std::uint8_t> rgba)
{
    constexpr const char* kPixelsSource = "(pixels)";
    if (!HasRenderer(name, kPixelsSource)) {
        return false;
    }
    const int side = Renderer::MaxTextureSize(renderer);
    const std::size_t bytes = rgba.size();
    // The sign tests come first because a negative side would turn into a huge number in the cast
    // to size_t. The byte count must match exactly, four per pixel: 2 x 3 needs 24, and both 23
    // and 25 are refused.
    if (width <= 0 || height <= 0 || width > side || height > side ||
        bytes != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 ||
        bytes > kMaxDecodedBytes) {
        LogRefusal(kKind, name, kPixelsSource,
                   std::to_string(width) + " x " + std::to_string(height) + " pixels in " +
                       std::to_string(bytes) + " bytes is no picture the renderer can hold");
        return false;
    }
    // Owned as a decoder's pixels are, so that every picture is freed alike.
    DecodedImage made;
    made.width = width;
    made.height = height;
    made.pixels.reset(static_cast<std::uint8_t*>(std::malloc(bytes)));
    // The checks above leave at least one pixel, so bytes is 4 or more and null can only mean that
    // the allocation failed.
    if (made.pixels == nullptr) {
        LogRefusal(kKind, name, kPixelsSource, "out of memory");
        return false;
    }
    std::memcpy(made.pixels.get(), rgba.data(), bytes);
    return Place(name, kPixelsSource, made);
}

// The last step of every load. All that can be refused happens before the registry is touched;
// after that the record is found or made, filled, and committed to its slot.
bool ImageManager::Place(const std::string& name, const std::string& source, DecodedImage& decoded)
{
    ImageAtlas* atlas = ImageAtlas::Of(renderer);
    const auto existing = images.find(name);
    // A reload keeps the filter the name's record already has; a new name starts with Nearest.
    const ImageFilter filter =
        existing != images.end() ? existing->second->filter : ImageFilter::Nearest;
    ImageAtlas::Slot slot;
    if (atlas == nullptr ||
        !atlas->Allocate(decoded.width, decoded.height, decoded.pixels.get(), filter, slot)) {
        LogRefusal(kKind, name, source, std::string("no texture (") + SDL_GetError() + ")");
        return false;
    }
    // For a new name, operator[] inserts a null pointer, which is filled at once. Looking it up
    // this way before Allocate had succeeded would leave a null entry behind on refusal, and the
    // destructor, Get and Unload all dereference entries unchecked.
    std::shared_ptr<Image>& image = images[name];
    if (!image) {
        image = std::make_shared<Image>();
    }
    image->width = decoded.width;
    image->height = decoded.height;
    // Moved only after Allocate has been given the raw pointer. The image keeps the pixels because
    // SetFilter places them again.
    image->pixels = std::move(decoded.pixels);
    image->filter = filter;
    atlas->Commit(*image, slot);
    return true;
}

// An unknown name gives an empty handle. A name whose record has width 0 is reported too, but its
// handle still points at the record, so a later load under that name shows through it.
ImageHandle ImageManager::Get(const std::string& name) const
{
    const auto entry = images.find(name);
    if (entry == images.end() || entry->second->GetWidth() == 0) {
        ReportMissingOnce(kKind, name, reportedMissing);
    }
    return entry == images.end() ? ImageHandle{} : ImageHandle{entry->second};
}

bool ImageManager::Unload(const std::string& name)
{
    const auto entry = images.find(name);
    if (entry == images.end() || entry->second->GetWidth() == 0) {
        return false;
    }
    // Emptied but not erased from the registry: existing handles stay valid, and Place reuses the
    // same Image if the name is loaded again.
    entry->second->Empty();
    files.Forget(name);
    return true;
}

bool ImageManager::SetFilter(const std::string& name, ImageFilter filter)
{
    const auto entry = images.find(name);
    if (entry == images.end() || entry->second->GetWidth() == 0) {
        SDL_Log("Image filter not set: no image named %s", name.c_str());
        return false;
    }
    Image& image = *entry->second;
    // The filter alone is not enough to return early: an image without an atlas goes on to be
    // placed, even when the filter is the same.
    if (image.filter == filter && image.atlas != nullptr) {
        return true;
    }
    ImageAtlas* atlas = ImageAtlas::Of(renderer);
    ImageAtlas::Slot slot;
    // Places the kept pixels anew under the other filter, with no file read or decode. The image
    // is not written to until this succeeds, so a refusal leaves its filter unchanged.
    if (atlas == nullptr ||
        !atlas->Allocate(image.width, image.height, image.pixels.get(), filter, slot)) {
        SDL_Log("Image filter not set: %s: no texture (%s)", name.c_str(), SDL_GetError());
        return false;
    }
    image.filter = filter;
    atlas->Commit(image, slot);
    return true;
}

} // namespace pinewhistle
