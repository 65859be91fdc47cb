// TextureCounter: the two SDL entry points, wrapped, each forwarding to SDL's own definition.
#include "TextureCounter.h"

#include "SdlOwnDefinition.h"

#include <SDL3/SDL.h>

namespace {

// Keeps two process-wide counts that the wrapped SDL calls raise and TextureCounter reads. Nothing
// resets them, so a test compares a value taken before with one taken after.
int created = 0;
int destroyed = 0;

} // namespace

extern "C" SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, SDL_PixelFormat format,
                                          SDL_TextureAccess access, int w, int h)
{
    // Looked up on the first call and kept for later ones.
    static const auto create =
        SdlOwnDefinition<SDL_Texture* (*)(SDL_Renderer*, SDL_PixelFormat, SDL_TextureAccess, int,
                                          int)>("SDL_CreateTexture");
    SDL_Texture* texture = create(renderer, format, access, w, h);
    created += texture != nullptr ? 1 : 0;
    return texture;
}

extern "C" void SDL_DestroyTexture(SDL_Texture* texture)
{
    static const auto destroy = SdlOwnDefinition<void (*)(SDL_Texture*)>("SDL_DestroyTexture");
    // Destroying null counts nothing, just as a failed creation does, which keeps the difference
    // in Live true.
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
