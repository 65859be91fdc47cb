// Raw SDL drawing what a ParticleEmitter's batch stands for: upright quads about their centres,
// of one size and colour, from the whole of a texture (or none), in one SDL_RenderGeometry call
// in SDL's blend mode, for the tests that compare the two.
#pragma once

#include <SDL3/SDL.h>

#include <span>

void DrawRawQuads(SDL_Renderer* renderer, std::span<const SDL_FPoint> centres, SDL_FPoint size,
                  SDL_FColor colour, SDL_Texture* texture, SDL_BlendMode mode);
