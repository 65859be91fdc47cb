// WindowIcon: a picture file decoded as the picture registry decodes them, made a surface and
// handed to SDL as the window's icon.
#include "WindowIcon.h"

#include "graphics/images/ImageDecoder.h"
#include "pinewhistle/graphics/images/ImageManager.h"
#include "platform/AssetPaths.h"
#include "platform/RegularFile.h"

#include <SDL3/SDL.h>

#include <iostream>
#include <vector>

namespace pinewhistle {

bool WindowIcon::Set(SDL_Window* window, const std::string& icon)
{
    if (icon.empty()) {
        return true;
    }
    // An icon is shown a few dozen pixels wide: a picture larger than a texture page is no icon.
    constexpr ImageDecoder::Limits kIconLimits{4096, std::size_t{64} << 20};
    const std::string path = AssetPaths::Resolve(icon);
    std::vector<unsigned char> bytes;
    DecodedImage picture;
    std::string reason;
    if (!ReadRegularFile(path, ImageManager::kMaxFileBytes, bytes, reason) ||
        !ImageDecoder::Decode(bytes.data(), bytes.size(), kIconLimits, picture, reason)) {
        std::cerr << "Window icon refused: " << path << ": " << reason << "\n";
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateSurfaceFrom(picture.width, picture.height, SDL_PIXELFORMAT_RGBA32,
                              picture.pixels.get(), picture.width * 4);
    if (surface == nullptr) {
        std::cerr << "Window icon refused: " << path << ": " << SDL_GetError() << "\n";
        return false;
    }
    if (!SDL_SetWindowIcon(window, surface)) {
        SDL_Log("Window icon not set: %s", SDL_GetError());
    }
    SDL_DestroySurface(surface);
    return true;
}

} // namespace pinewhistle
