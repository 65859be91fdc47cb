// The page every atlas draws from (glyph pages and picture pages alike): one texture of the
// renderer, blended, in one pixel format and one scale mode, with the shelf packer that places
// entries on it. The atlas keeps what the texture shows elsewhere (a coverage copy, the
// pictures' own pixels), so that it can fill the texture again: after a device reset or loss,
// or in a larger texture when the page grows.
#pragma once

#include "graphics/atlas/ShelfPacker.h"

#include <SDL3/SDL.h>

namespace pinewhistle {

class AtlasTexture {
public:
    // A page of width × height without a texture yet.
    AtlasTexture(int pageWidth, int pageHeight, SDL_PixelFormat pixelFormat,
                 SDL_ScaleMode scaleMode);
    // Destroys the texture, if any.
    ~AtlasTexture();
    AtlasTexture(const AtlasTexture&) = delete;
    AtlasTexture& operator=(const AtlasTexture&) = delete;

    // Makes the texture (again), its old one destroyed: its pixels are undefined until filled.
    // False, with SDL's error set and no texture, when it cannot be made.
    [[nodiscard]] bool Make(SDL_Renderer* renderer);
    // Makes a texture of pageWidth × pageHeight (no smaller than now) and keeps the old one
    // aside, so that the caller can fill the new one and then Keep or Restore. False, with SDL's
    // error set and nothing changed, when it cannot be made.
    [[nodiscard]] bool Resize(SDL_Renderer* renderer, int pageWidth, int pageHeight);
    // Keeps the resized page: the old texture is destroyed, the packer takes the new size.
    void KeepResized();
    // Goes back to the texture and size before Resize.
    void RestoreResized();

    // Copies pixels (rows pitch bytes apart, in the page's format) to rect of the texture.
    [[nodiscard]] bool Update(const SDL_Rect& rect, const void* pixels, int pitch) const;

    // For the renderer's destruction, which has already destroyed the texture.
    void ForgetTexture();

    SDL_Texture* Texture() const { return texture; }
    int Width() const { return width; }
    int Height() const { return height; }
    ShelfPacker& Packer() { return packer; }
    const ShelfPacker& Packer() const { return packer; }

private:
    int width;
    int height;
    SDL_PixelFormat format;
    SDL_ScaleMode scale;
    ShelfPacker packer;
    SDL_Texture* texture = nullptr;
    // Resize's texture and size before it, until KeepResized or RestoreResized.
    SDL_Texture* before = nullptr;
    int widthBefore = 0;
    int heightBefore = 0;
};

} // namespace pinewhistle
