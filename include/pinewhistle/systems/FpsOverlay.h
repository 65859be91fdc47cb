/// @class pinewhistle::FpsOverlay
/// The frames-per-second overlay: its keyboard switch and its drawing in the top-left corner.
#pragma once

#include "pinewhistle/EngineSettings.h"

namespace pinewhistle {

class Renderer;
class TextRenderer;

class FpsOverlay {
public:
    /// True while left Alt, left Ctrl and B are all held, asked in that order. The frame loop
    /// flips the overlay on every frame in which this holds: there is no edge detection.
    static bool SwitchHeld();
    /// Draws the figure as white 24 px text at (0, 0) in its own size; the texture does not
    /// outlive the call. Draws nothing when the text cannot be rasterised.
    static void Draw(int fps, Renderer& renderer, TextRenderer& textRenderer);
    /// The same in the overlay's font and size, at its place.
    static void Draw(int fps, const OverlaySettings& style, Renderer& renderer,
                     TextRenderer& textRenderer);
};

} // namespace pinewhistle
