// DrawCallCounter: three SDL entry points, wrapped as TextureCounter wraps its two.
#include "DrawCallCounter.h"

#include "SdlOwnDefinition.h"

#include <SDL3/SDL.h>

namespace {

// Stands in front of three SDL draw functions by defining them under SDL's own names: each call
// adds one to a counter and is passed on with its arguments and result unchanged. Geometry draws
// have one counter; plain and rotated texture draws share the other. Neither is ever reset, so a
// test reads a counter before and after a draw and compares the two.
int geometry = 0;
int textures = 0;

} // namespace

extern "C" bool SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                                   const SDL_Vertex* vertices, int num_vertices, const int* indices,
                                   int num_indices)
{
    // Looked up on the first call and kept. Calling SDL_RenderGeometry by name here would re-enter
    // this wrapper without end.
    static const auto draw =
        SdlOwnDefinition<bool (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*,
                                  int)>("SDL_RenderGeometry");
    // Counted before forwarding, so a call that SDL answers with false counts too.
    ++geometry;
    return draw(renderer, texture, vertices, num_vertices, indices, num_indices);
}

extern "C" bool SDL_RenderTexture(SDL_Renderer* renderer, SDL_Texture* texture,
                                  const SDL_FRect* srcrect, const SDL_FRect* dstrect)
{
    static const auto draw =
        SdlOwnDefinition<bool (*)(SDL_Renderer*, SDL_Texture*, const SDL_FRect*, const SDL_FRect*)>(
            "SDL_RenderTexture");
    ++textures;
    return draw(renderer, texture, srcrect, dstrect);
}

extern "C" bool SDL_RenderTextureRotated(SDL_Renderer* renderer, SDL_Texture* texture,
                                         const SDL_FRect* srcrect, const SDL_FRect* dstrect,
                                         double angle, const SDL_FPoint* center, SDL_FlipMode flip)
{
    static const auto draw =
        SdlOwnDefinition<bool (*)(SDL_Renderer*, SDL_Texture*, const SDL_FRect*, const SDL_FRect*,
                                  double, const SDL_FPoint*, SDL_FlipMode)>(
            "SDL_RenderTextureRotated");
    ++textures;
    return draw(renderer, texture, srcrect, dstrect, angle, center, flip);
}

int DrawCallCounter::Geometry()
{
    return geometry;
}

int DrawCallCounter::Textures()
{
    return textures;
}
