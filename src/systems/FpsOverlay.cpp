// FpsOverlay: reads the switch keys from Input and rasterises the figure anew every frame.
#include "systems/FpsOverlay.h"

#include "Renderer.h"
#include "systems/Input.h"
#include "systems/TextRenderer.h"

#include <string>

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
    int w = 0;
    int h = 0;
    SDL_Texture* texture =
        textRenderer.RenderText("Roboto", std::to_string(fps), kTextSize, white, &w, &h);
    if (texture != nullptr) {
        renderer.DrawTexture(texture, 0, 0, w, h);
        SDL_DestroyTexture(texture);
    }
}
