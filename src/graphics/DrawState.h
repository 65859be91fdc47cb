// The blend mode and camera a game chose on a Renderer, copied into the SDL renderer's
// properties so that the text drawn on it follows them too: one lookup per one-off text draw,
// none for the glyph atlases of the renderer, which hold what Follow gives, nor for the
// Renderer's own draws, which keep their copy. SDL's mode for each engine mode.
#pragma once

#include "pinewhistle/graphics/BlendMode.h"
#include "pinewhistle/graphics/Camera2D.h"

#include <SDL3/SDL.h>

#include <span>

namespace pinewhistle::DrawState {

// What text on one renderer follows: alpha blending and no camera until a game chooses.
struct TextState {
    BlendMode blend = BlendMode::Alpha;
    Camera2D camera;
    bool cameraOn = false;
};

// SDL's mode for the engine's.
SDL_BlendMode ToSdl(BlendMode mode);
// Sets the renderer's draw blend mode (rectangles and geometry without a texture blend by it).
void BlendShapes(SDL_Renderer* renderer, BlendMode mode);
// Sets mode on a texture about to be drawn, only where it differs: setting a surface's blend
// mode again makes SDL's software renderer rebuild its blit.
void BlendTexture(SDL_Texture* texture, BlendMode mode);

// What the target can show, in the coordinates draws are given in before any camera (the
// viewport's, logical ones under a logical presentation), with a pixel to spare: a square of
// the larger of its output and its logical size (or the viewport's), widened when the render
// scale shrinks.
SDL_FRect VisibleArea(SDL_Renderer* renderer);
// Whether triangles of these vertices (placed as SDL is given them) are worth sending: every
// position a number SDL's software renderer can take, and their bounding box on view (what
// VisibleArea answered).
bool Shows(std::span<const SDL_Vertex> vertices, const SDL_FRect& view);

// Text on the renderer blends as mode says from now on.
void ChooseBlend(SDL_Renderer* renderer, BlendMode mode);
// Text on the renderer goes through a copy of camera from now on; through none for null.
void ChooseCamera(SDL_Renderer* renderer, const Camera2D* camera);

// The renderer's text state, made when nothing was chosen yet. It lives as long as the SDL
// renderer, so that what is kept with the same renderer may hold it instead of looking it up on
// every draw; where the renderer's properties cannot hold it, a state of no choice that never
// changes.
const TextState& Follow(SDL_Renderer* renderer);

// A text's SDL_RenderGeometry, blended and seen through the camera of state; nothing when it is
// wholly outside the view.
void TextGeometry(SDL_Renderer* renderer, const TextState& state, SDL_Texture* texture,
                  std::span<const SDL_Vertex> vertices, std::span<const int> indices);
// SDL_RenderTexture of the whole texture to target (a text's, or Renderer::DrawTexture's),
// blended and placed, zoomed and turned through the camera of state; nothing when it is wholly
// outside the view.
void WholeTexture(SDL_Renderer* renderer, const TextState& state, SDL_Texture* texture,
                  const SDL_FRect& target);
// The same through the camera chosen for the renderer, looked up.
void WholeTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& target);

} // namespace pinewhistle::DrawState
