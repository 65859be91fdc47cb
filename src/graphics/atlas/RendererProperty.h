// An object a system keeps per SDL renderer (the glyph atlases, the picture atlas): held in the
// renderer's properties under a name, made on first use, and destroyed with the renderer by the
// property's cleanup, so that every user of that renderer shares it and none outlives it.
#pragma once

#include <SDL3/SDL.h>

namespace pinewhistle {

// The object kept under name in the renderer's properties, or null.
template <typename T> T* FindRendererProperty(SDL_Renderer* renderer, const char* name)
{
    const SDL_PropertiesID properties = SDL_GetRendererProperties(renderer);
    return static_cast<T*>(SDL_GetPointerProperty(properties, name, nullptr));
}

// The object kept under name, made by make() (a new T) on first use and handed to cleanup when
// the renderer goes; null (SDL's error set) when the renderer has no properties to keep it in.
template <typename T, typename Make>
T* RendererProperty(SDL_Renderer* renderer, const char* name, Make make,
                    SDL_CleanupPropertyCallback cleanup)
{
    if (T* existing = FindRendererProperty<T>(renderer, name)) {
        return existing;
    }
    const SDL_PropertiesID properties = SDL_GetRendererProperties(renderer);
    if (properties == 0) {
        return nullptr;
    }
    T* made = make();
    // On failure SDL has already called the cleanup, which deleted the object.
    if (!SDL_SetPointerPropertyWithCleanup(properties, name, made, cleanup, nullptr)) {
        return nullptr;
    }
    return made;
}

} // namespace pinewhistle
