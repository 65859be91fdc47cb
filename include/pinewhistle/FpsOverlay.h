/// @class pinewhistle::FpsOverlay
/// The frames-per-second overlay: its keyboard switch and its drawing in the top-left corner, or
/// in the font, size and place a game chose.
#pragma once

#include "pinewhistle/text/FontRef.h"

#include <SDL3/SDL_rect.h>

namespace pinewhistle {

class Renderer;
class TextRenderer;

class FpsOverlay {
public:
    /// True while left Alt, left Ctrl and B are all held, asked in that order. The frame loop
    /// flips the overlay on every frame in which this holds: there is no edge detection.
    static bool SwitchHeld();
    /// Draws the figure as white 24 px text in "Roboto" at (0, 0) in its own size; the texture
    /// does not outlive the call. Draws nothing when the text cannot be rasterised.
    static void Draw(int fps, Renderer& renderer, TextRenderer& textRenderer);
    /// The same in the font at the pixel height, its top-left corner at place.
    static void Draw(int fps, FontRef font, int size, SDL_Point place, Renderer& renderer,
                     TextRenderer& textRenderer);
};

} // namespace pinewhistle
