// FpsOverlay: reads the switch keys from Input and rasterises the figure anew every frame.
#include "pinewhistle/systems/FpsOverlay.h"

#include "pinewhistle/Renderer.h"
#include "pinewhistle/systems/Input.h"
#include "pinewhistle/systems/text/TextTexture.h"

#include <string>

namespace pinewhistle {

bool FpsOverlay::SwitchHeld()
{
    return Input::IsKeyDown(SDL_SCANCODE_LALT) && Input::IsKeyDown(SDL_SCANCODE_LCTRL) &&
           Input::IsKeyDown(SDL_SCANCODE_B);
}

void FpsOverlay::Draw(int fps, Renderer& renderer, TextRenderer& textRenderer)
{
    // The defaults are the program's overlay: Roboto at 24 px in the top-left corner.
    Draw(fps, OverlaySettings{}, renderer, textRenderer);
}

void FpsOverlay::Draw(int fps, const OverlaySettings& style, Renderer& renderer,
                      TextRenderer& textRenderer)
{
    const SDL_Color white{255, 255, 255, 255};
    // Digits are the same in either encoding; the byte form keeps the counter's stated pixels.
    const TextTexture figure(textRenderer, style.font, Latin1(std::to_string(fps)), style.size,
                             white);
    figure.Draw(renderer, style.x, style.y);
}

} // namespace pinewhistle
