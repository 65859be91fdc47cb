// Image: a picture gives its place on the renderer's textures back when it goes, and is drawn
// from pixels uploaded again after a device reset.
#include "pinewhistle/graphics/images/Image.h"

#include "graphics/images/ImageAtlas.h"
#include "graphics/images/StbImage.h"

namespace pinewhistle {

void DecodedPixelsDeleter::operator()(std::uint8_t* pixels) const
{
    stb::Free(pixels);
}

Image::~Image()
{
    Empty();
}

void Image::Empty()
{
    if (atlas != nullptr) {
        atlas->Release(*this);
    }
    pixels.reset();
    width = 0;
    height = 0;
}

SDL_Texture* Image::TextureToDraw() const
{
    if (atlas != nullptr) {
        atlas->RestoreIfLost();
    }
    return texture;
}

Image::operator TextureRegion() const
{
    return {TextureToDraw(), corner, width, height, GetPixels()};
}

} // namespace pinewhistle
