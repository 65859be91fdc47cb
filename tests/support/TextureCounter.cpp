// TextureCounter: the two SDL entry points, wrapped. RTLD_NEXT finds SDL's own definitions; on
// Windows, where the definitions here take the import library's place in the executable, SDL's
// are looked up in SDL3.dll by name.
#include "TextureCounter.h"

#include <SDL3/SDL.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

int created = 0;
int destroyed = 0;

template <typename Function> Function Next(const char* name)
{
#if defined(_WIN32)
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"SDL3.dll"), name)));
#else
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
#endif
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
