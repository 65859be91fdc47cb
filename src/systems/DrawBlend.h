// The blend mode a game chose for an SDL renderer, kept in the renderer's properties so that
// every system drawing on it (Renderer, TextRenderer) reads the same choice.
#pragma once

#include "pinewhistle/BlendMode.h"

#include <SDL3/SDL.h>

namespace pinewhistle::DrawBlend {

// SDL's mode for the engine's.
SDL_BlendMode ToSdl(BlendMode mode);
// Keeps the mode for later draws on the renderer.
void Choose(SDL_Renderer* renderer, BlendMode mode);
// The mode chosen on the renderer: Alpha until one is chosen.
BlendMode Chosen(SDL_Renderer* renderer);
// Sets the chosen mode as the renderer's draw blend mode (rectangles and geometry without a
// texture blend by it).
void ForShapes(SDL_Renderer* renderer);
// Sets the chosen mode on a texture about to be drawn, only where it differs: setting a
// surface's blend mode again makes SDL's software renderer rebuild its blit.
void ForTexture(SDL_Renderer* renderer, SDL_Texture* texture);

} // namespace pinewhistle::DrawBlend
