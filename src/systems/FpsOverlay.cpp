// FpsOverlay: reads the switch keys from Input and rasterises the figure anew every frame.
#include "pinewhistle/systems/FpsOverlay.h"

#include "pinewhistle/Renderer.h"
#include "pinewhistle/systems/Input.h"
#include "pinewhistle/systems/text/TextTexture.h"

#include <string>

namespace pinewhistle {

namespace {

constexpr int kTextSize = 24;

} // namespace

bool FpsOverlay::SwitchHeld()
{
    return Input::IsKeyDown(SDL_SCANCODE_LALT) && Input::IsKeyDown(SDL_SCANCODE_LCTRL) &&
           Input::IsKeyDown(SDL_SCANCODE_B);
}

void FpsOverlay::Draw(int fps, Renderer& renderer, TextRenderer& textRenderer)
{
    const SDL_Color white{255, 255, 255, 255};
    const TextTexture figure(textRenderer, "Roboto", std::to_string(fps), kTextSize, white);
    figure.Draw(renderer, 0, 0);
}

} // namespace pinewhistle
