/// @struct pinewhistle::ImageDraw
/// How Renderer::DrawImage places a picture: which part of it, where, turned, scaled, flipped
/// and tinted.
#pragma once

#include <SDL3/SDL.h>

#include <optional>

namespace pinewhistle {

struct ImageDraw {
    /// The window point where the origin lands.
    float x = 0.0f;
    /// The window point where the origin lands.
    float y = 0.0f;
    /// The part of the picture drawn, in picture pixels (one frame of a sprite sheet, say), cut
    /// to the picture; the whole picture when empty. A region without area draws nothing.
    std::optional<SDL_Rect> region;
    /// Degrees clockwise about the origin.
    float rotation = 0.0f;
    /// The point of the drawn region that lands on (x, y) and that the picture turns about, in
    /// unscaled region pixels from the top-left corner of the region as drawn (after flips).
    SDL_FPoint origin{0.0f, 0.0f};
    /// Horizontal scale; a negative factor mirrors the picture as flipX does, 0 draws nothing.
    float scaleX = 1.0f;
    /// Vertical scale; a negative factor mirrors the picture as flipY does, 0 draws nothing.
    float scaleY = 1.0f;
    /// Mirrors the picture left to right.
    bool flipX = false;
    /// Mirrors the picture top to bottom.
    bool flipY = false;
    /// Multiplies every pixel's colour and alpha; opaque white leaves the picture as it is.
    SDL_Color tint{255, 255, 255, 255};
};

} // namespace pinewhistle
