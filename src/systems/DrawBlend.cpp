// DrawBlend: the renderer property holding a game's blend mode, and SDL's mode for each.
#include "systems/DrawBlend.h"

namespace pinewhistle::DrawBlend {

namespace {

// Stores a game's blend mode as a number property on the SDL renderer and turns it into SDL's mode
// at draw time. Choose only writes the property; ForShapes and ForTexture read it back through
// Chosen, convert it with ToSdl and apply it, so a new choice reaches SDL at their next call.
constexpr const char* kProperty = "pinewhistle.blend_mode";

} // namespace

SDL_BlendMode ToSdl(BlendMode mode)
{
    switch (mode) {
    case BlendMode::PremultipliedAlpha:
        return SDL_BLENDMODE_BLEND_PREMULTIPLIED;
    case BlendMode::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
        return SDL_BLENDMODE_MOD;
    case BlendMode::None:
        return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha:
        break;
    }
    return SDL_BLENDMODE_BLEND;
}

void Choose(SDL_Renderer* renderer, BlendMode mode)
{
    SDL_SetNumberProperty(SDL_GetRendererProperties(renderer), kProperty,
                          static_cast<Sint64>(mode));
}

BlendMode Chosen(SDL_Renderer* renderer)
{
    const Sint64 stored = SDL_GetNumberProperty(SDL_GetRendererProperties(renderer), kProperty,
                                                static_cast<Sint64>(BlendMode::Alpha));
    // Guards the cast against a number that is no mode. The check needs None to stay the last
    // enumerator: one added after it would read back as Alpha.
    return stored >= 0 && stored <= static_cast<Sint64>(BlendMode::None)
               ? static_cast<BlendMode>(stored)
               : BlendMode::Alpha;
}

void ForShapes(SDL_Renderer* renderer)
{
    SDL_SetRenderDrawBlendMode(renderer, ToSdl(Chosen(renderer)));
}

void ForTexture(SDL_Renderer* renderer, SDL_Texture* texture)
{
    const SDL_BlendMode wanted = ToSdl(Chosen(renderer));
    SDL_BlendMode current = SDL_BLENDMODE_INVALID;
    // When the query fails, the texture keeps the mode it has.
    if (SDL_GetTextureBlendMode(texture, &current) && current != wanted) {
        SDL_SetTextureBlendMode(texture, wanted);
    }
}

} // namespace pinewhistle::DrawBlend
