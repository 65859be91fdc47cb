// AtlasTexture: the making of a page's texture in one place, its blend and scale mode set once.
#include "graphics/atlas/AtlasTexture.h"

#include "graphics/TextureState.h"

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
    TextureState::SetBlend(made, SDL_BLENDMODE_BLEND);
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
    if (!SDL_GetTextureBlendMode(made, &blend) || blend != SDL_BLENDMODE_BLEND ||
        !SDL_SetTextureScaleMode(made, scale)) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    // Many pictures and texts draw from a page: what they set on it is kept from here on.
    TextureState::Track(made);
    return made;
}

// Destroys a page's texture, no longer tracked.
void Destroy(SDL_Texture* texture)
{
    if (texture != nullptr) {
        TextureState::Forget(texture);
        SDL_DestroyTexture(texture);
    }
}

} // namespace

AtlasTexture::AtlasTexture(int pageWidth, int pageHeight, SDL_PixelFormat pixelFormat,
                           SDL_ScaleMode scaleMode)
    : width(pageWidth), height(pageHeight), format(pixelFormat), scale(scaleMode),
      packer(pageWidth, pageHeight)
{}

AtlasTexture::~AtlasTexture()
{
    Destroy(texture);
}

void AtlasTexture::ForgetTexture()
{
    // Another texture may be made at its address.
    TextureState::Forget(texture);
    texture = nullptr;
}

bool AtlasTexture::Make(SDL_Renderer* renderer)
{
    Destroy(texture);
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
    Destroy(before);
    before = nullptr;
    packer.Grow(width, height);
}

void AtlasTexture::RestoreResized()
{
    Destroy(texture);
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
