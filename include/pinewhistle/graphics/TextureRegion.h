/// @struct pinewhistle::TextureRegion
/// A picture as the renderer draws it: a rectangle of a texture (a page shared with other
/// pictures, or a texture of its own). Renderer::DrawImage takes one; a picture (Image,
/// ImageHandle) gives its own where one is asked for, so that the renderer needs to know
/// nothing of the registry that keeps pictures.
#pragma once

#include <SDL3/SDL_rect.h>
#include <SDL3/SDL_render.h>

#include <cstdint>
#include <span>

namespace pinewhistle {

struct TextureRegion {
    /// The texture, not owned; null draws nothing. A shared page's colour and alpha modulation
    /// and blend mode are the renderer's: its draws keep what they set last and set only what
    /// differs, so a game that sets them on the page itself leaves later draws wrong.
    SDL_Texture* texture = nullptr;
    /// The region's top-left corner on the texture, in texels.
    SDL_FPoint corner{0.0f, 0.0f};
    /// The region's width in texels, the picture's own width.
    int width = 0;
    /// The region's height in texels.
    int height = 0;
    /// The picture's own RGBA pixels, width × height × 4 bytes without padding, read only for a
    /// draw so large that each picture pixel is drawn as a shape of its colour (see
    /// Renderer::DrawImage); empty: such a draw draws nothing.
    std::span<const std::uint8_t> pixels;
};

} // namespace pinewhistle
