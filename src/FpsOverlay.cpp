// FpsOverlay: reads the switch keys from Input and rasterises the figure anew every frame.
#include "pinewhistle/FpsOverlay.h"

#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/input/Input.h"
#include "pinewhistle/text/TextTexture.h"

#include <string>

namespace pinewhistle {

bool FpsOverlay::SwitchHeld()
{
    return Input::IsKeyDown(SDL_SCANCODE_LALT) && Input::IsKeyDown(SDL_SCANCODE_LCTRL) &&
           Input::IsKeyDown(SDL_SCANCODE_B);
}

void FpsOverlay::Draw(int fps, Renderer& renderer, TextRenderer& textRenderer)
{
    // The program's overlay: Roboto at 24 px in the top-left corner.
    Draw(fps, "Roboto", 24, SDL_Point{0, 0}, renderer, textRenderer);
}

void FpsOverlay::Draw(int fps, FontRef font, int size, SDL_Point place, Renderer& renderer,
                      TextRenderer& textRenderer)
{
    const SDL_Color white{255, 255, 255, 255};
    // Digits are the same in either encoding; the byte form keeps the counter's stated pixels.
    const TextTexture figure(textRenderer, font, Latin1(std::to_string(fps)), size, white);
    figure.Draw(renderer, place.x, place.y);
}

} // namespace pinewhistle
