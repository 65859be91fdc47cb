// The camera a Renderer draws through, kept in the SDL renderer's properties so that the text
// drawn on it goes through the same camera; and the two SDL draws text makes, through it.
#pragma once

#include "pinewhistle/Camera2D.h"

#include <SDL3/SDL.h>

#include <span>

namespace pinewhistle::DrawCamera {

// Text drawn on the renderer goes through a copy of camera from now on; through none for null.
void Choose(SDL_Renderer* renderer, const Camera2D* camera);
// The camera chosen, or null.
const Camera2D* Chosen(SDL_Renderer* renderer);
// SDL_RenderGeometry of the vertices, each position seen through the chosen camera.
void RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                    std::span<const SDL_Vertex> vertices, std::span<const int> indices);
// SDL_RenderTexture of the whole texture to target, placed, zoomed and turned through the
// chosen camera.
void RenderTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& target);

} // namespace pinewhistle::DrawCamera
