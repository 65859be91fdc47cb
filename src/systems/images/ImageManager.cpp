// ImageManager: files read and checked, pictures decoded within the renderer's limits and placed
// on its textures; every refusal one line in SDL's log, the registry unchanged.
#include "pinewhistle/systems/images/ImageManager.h"

#include "pinewhistle/Renderer.h"
#include "platform/RegularFile.h"
#include "systems/images/ImageAtlas.h"
#include "systems/images/ImageDecoder.h"

#include <vector>

namespace pinewhistle {

namespace {

// Keeps named pictures, each as an Image with its decoded pixels and its place on an atlas of the
// renderer. Load and LoadFromMemory only obtain and check the bytes; both end in Register, which
// decodes, allocates a slot and only then touches the registry. SetFilter allocates and commits in
// the same way from the kept pixels, so nothing is read or decoded again.
constexpr const char* kMemorySource = "(memory)";

void LogRefusal(const std::string& source, const std::string& reason)
{
    SDL_Log("Image not loaded: %s: %s", source.c_str(), reason.c_str());
}

} // namespace

ImageManager::ImageManager(SDL_Renderer* targetRenderer) : renderer(targetRenderer) {}

ImageManager::~ImageManager() = default;

bool ImageManager::Load(const std::string& name, const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (!ReadRegularFile(path, kMaxFileBytes, bytes, reason)) {
        LogRefusal(path, reason);
        return false;
    }
    return Register(name, path, bytes.data(), bytes.size());
}

bool ImageManager::LoadFromMemory(const std::string& name, const void* bytes, std::size_t size)
{
    // Null is refused only with a size above 0; empty input goes on to the decoder.
    if (bytes == nullptr && size > 0) {
        LogRefusal(kMemorySource, "no bytes");
        return false;
    }
    // A size equal to the limit is refused too. The shift turns bytes into MiB for the message:
    // 8388608 >> 20 is 8.
    if (size >= kMaxFileBytes) {
        LogRefusal(kMemorySource, std::to_string(kMaxFileBytes >> 20) + " MiB or larger");
        return false;
    }
    return Register(name, kMemorySource, static_cast<const std::uint8_t*>(bytes), size);
}

// Decoded and placed first, so that a refusal leaves the registry as it was; the Image of an
// earlier picture of that name keeps its address and takes the new picture.
bool ImageManager::Register(const std::string& name, const std::string& source,
                            const std::uint8_t* bytes, std::size_t size)
{
    const ImageDecoder::Limits limits{Renderer::MaxTextureSize(renderer), kMaxDecodedBytes};
    DecodedImage decoded;
    std::string reason;
    if (!ImageDecoder::Decode(bytes, size, limits, decoded, reason)) {
        LogRefusal(source, reason);
        return false;
    }
    ImageAtlas* atlas = ImageAtlas::Of(renderer);
    const auto existing = images.find(name);
    // A reload keeps the filter set earlier for the name; a new name starts with Nearest.
    const ImageFilter filter =
        existing != images.end() ? existing->second->filter : ImageFilter::Nearest;
    ImageAtlas::Slot slot;
    if (atlas == nullptr ||
        !atlas->Allocate(decoded.width, decoded.height, decoded.pixels.get(), filter, slot)) {
        LogRefusal(source, std::string("no texture (") + SDL_GetError() + ")");
        return false;
    }
    // No refusal can follow from here on. A new name gets an empty pointer, filled just below.
    std::unique_ptr<Image>& image = images[name];
    if (!image) {
        image = std::make_unique<Image>();
    }
    image->width = decoded.width;
    image->height = decoded.height;
    // Moved only now, since Allocate needed the pixels; the Image keeps them for SetFilter.
    image->pixels = std::move(decoded.pixels);
    image->filter = filter;
    atlas->Commit(*image, slot);
    return true;
}

// The Image sits behind a unique_ptr, so its address survives the map growing and a reload of the
// name; the pointer is valid until Unload destroys the Image.
const Image* ImageManager::Get(const std::string& name) const
{
    const auto entry = images.find(name);
    return entry == images.end() ? nullptr : entry->second.get();
}

bool ImageManager::Unload(const std::string& name)
{
    return images.erase(name) > 0;
}

bool ImageManager::SetFilter(const std::string& name, ImageFilter filter)
{
    const auto entry = images.find(name);
    if (entry == images.end()) {
        SDL_Log("Image filter not set: no image named %s", name.c_str());
        return false;
    }
    Image& image = *entry->second;
    // The same filter means no work only while the Image has an atlas; without one it is placed
    // again.
    if (image.filter == filter && image.atlas != nullptr) {
        return true;
    }
    ImageAtlas* atlas = ImageAtlas::Of(renderer);
    ImageAtlas::Slot slot;
    if (atlas == nullptr ||
        !atlas->Allocate(image.width, image.height, image.pixels.get(), filter, slot)) {
        SDL_Log("Image filter not set: %s: no texture (%s)", name.c_str(), SDL_GetError());
        return false;
    }
    // Changed only once a slot is found, so a failure leaves the Image's filter as it was.
    image.filter = filter;
    atlas->Commit(image, slot);
    return true;
}

} // namespace pinewhistle
