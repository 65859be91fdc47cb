// TextureCounter: the two SDL entry points, wrapped. RTLD_NEXT finds SDL's own definitions.
#include "TextureCounter.h"

#include <SDL3/SDL.h>

#include <dlfcn.h>

namespace {

int created = 0;
int destroyed = 0;

template <typename Function> Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, SDL_PixelFormat format,
                                          SDL_TextureAccess access, int w, int h)
{
    static const auto create =
        Next<SDL_Texture* (*)(SDL_Renderer*, SDL_PixelFormat, SDL_TextureAccess, int, int)>(
            "SDL_CreateTexture");
    SDL_Texture* texture = create(renderer, format, access, w, h);
    created += texture != nullptr ? 1 : 0;
    return texture;
}

extern "C" void SDL_DestroyTexture(SDL_Texture* texture)
{
    static const auto destroy = Next<void (*)(SDL_Texture*)>("SDL_DestroyTexture");
    destroyed += texture != nullptr ? 1 : 0;
    destroy(texture);
}

int TextureCounter::Created()
{
    return created;
}

int TextureCounter::Live()
{
    return created - destroyed;
}
