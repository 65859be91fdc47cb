/// @class pinewhistle::Image
/// A decoded picture held by an ImageManager: its size, its RGBA pixels and its place on a
/// texture of the renderer, which Renderer::DrawImage draws from. A game reaches it through an
/// ImageHandle; once its name is unloaded it is empty (0 x 0, no pixels) and draws nothing.
#pragma once

#include "pinewhistle/graphics/TextureRegion.h"

#include <SDL3/SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace pinewhistle {

/// How a picture is sampled when it is drawn at another size or turned.
enum class ImageFilter {
    /// The nearest pixel: pixel art stays crisp at any scale, and a picture drawn at its own size
    /// and an integer position shows exactly its pixels. The default.
    Nearest,
    /// Bilinear: smoother when a picture is scaled or turned, slightly blurred.
    Linear,
};

class ImageAtlas;
class ImageManager;

/// Gives decoded pixels back to the decoder that made them.
struct DecodedPixelsDeleter {
    /// Frees the pixels; null does nothing.
    void operator()(std::uint8_t* pixels) const;
};

/// A decoder's RGBA pixels, owned.
using DecodedPixels = std::unique_ptr<std::uint8_t[], DecodedPixelsDeleter>;

class Image {
public:
    Image() = default;
    /// Gives its place on the renderer's textures back.
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    /// The width in pixels, at least 1.
    int GetWidth() const { return width; }
    /// The height in pixels, at least 1.
    int GetHeight() const { return height; }
    /// Four bytes per pixel in the order r, g, b, a (straight, not premultiplied, alpha), rows
    /// from top to bottom without padding: width × height × 4 bytes, for a game's own use (a
    /// collision mask, say). Drawing never reads them; a device reset uploads them again. Valid
    /// until the picture is replaced or unloaded.
    std::span<const std::uint8_t> GetPixels() const
    {
        if (pixels == nullptr) {
            return {};
        }
        return {pixels.get(),
                static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4};
    }
    /// How the picture is sampled; Nearest unless ImageManager::SetFilter changed it.
    ImageFilter GetFilter() const { return filter; }
    /// Where the picture is drawn from, as Renderer::DrawImage takes it: uploaded again first if
    /// the renderer's device was reset, and no texture (drawing nothing) once the picture is
    /// unloaded or its renderer destroyed. Valid for the draw it is asked for.
    operator TextureRegion() const;

private:
    friend class ImageAtlas;
    friend class ImageManager;

    // The texture to draw from, uploaded again first if the renderer's device was reset; null
    // when there is none.
    SDL_Texture* TextureToDraw() const;
    // Gives the pixels and the place on the textures back: the record of an unloaded name, 0 x 0,
    // which draws nothing.
    void Empty();

    int width = 0;
    int height = 0;
    // As the decoder made them: a picture is never copied on its way in.
    DecodedPixels pixels;
    ImageFilter filter = ImageFilter::Nearest;
    // Where the picture is drawn from: a texture (a shared page or one of its own) and the
    // picture's top-left corner on it. Both are set and cleared by the renderer's atlas, which
    // also clears them when the renderer is destroyed; a null texture draws nothing.
    ImageAtlas* atlas = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_FPoint corner{0.0f, 0.0f};
};

} // namespace pinewhistle
