// AtlasTexture: the making of a page's texture in one place, its blend and scale mode set once.
#include "graphics/atlas/AtlasTexture.h"

namespace pinewhistle {

namespace {

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_PixelFormat format, SDL_ScaleMode scale,
                         int width, int height)
{
    SDL_Texture* made =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, width, height);
    if (made == nullptr) {
        return nullptr;
    }
    // Set only where SDL chose otherwise: setting the mode a texture already has makes the
    // software renderer's draws from it measurably slower.
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
    const bool blended = SDL_GetTextureBlendMode(made, &blend) && blend == SDL_BLENDMODE_BLEND;
    if ((!blended && !SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND)) ||
        !SDL_SetTextureScaleMode(made, scale)) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    return made;
}

} // namespace

AtlasTexture::AtlasTexture(int pageWidth, int pageHeight, SDL_PixelFormat pixelFormat,
                           SDL_ScaleMode scaleMode)
    : width(pageWidth), height(pageHeight), format(pixelFormat), scale(scaleMode),
      packer(pageWidth, pageHeight)
{}

AtlasTexture::~AtlasTexture()
{
    SDL_DestroyTexture(texture);
}

bool AtlasTexture::Make(SDL_Renderer* renderer)
{
    SDL_DestroyTexture(texture);
    texture = MakeTexture(renderer, format, scale, width, height);
    return texture != nullptr;
}

bool AtlasTexture::Resize(SDL_Renderer* renderer, int pageWidth, int pageHeight)
{
    SDL_Texture* resized = MakeTexture(renderer, format, scale, pageWidth, pageHeight);
    if (resized == nullptr) {
        return false;
    }
    before = texture;
    widthBefore = width;
    heightBefore = height;
    texture = resized;
    width = pageWidth;
    height = pageHeight;
    return true;
}

void AtlasTexture::KeepResized()
{
    SDL_DestroyTexture(before);
    before = nullptr;
    packer.Grow(width, height);
}

void AtlasTexture::RestoreResized()
{
    SDL_DestroyTexture(texture);
    texture = before;
    before = nullptr;
    width = widthBefore;
    height = heightBefore;
}

bool AtlasTexture::Update(const SDL_Rect& rect, const void* pixels, int pitch) const
{
    return SDL_UpdateTexture(texture, &rect, pixels, pitch);
}

} // namespace pinewhistle
