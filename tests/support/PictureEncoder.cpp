// The encoded test pictures: stb_image_write, compiled static here (without our warnings), so
// that it cannot meet the copy the end-to-end tests compile.
#include "PictureBytes.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

// Encodes RGBA pixels through stb_image_write, which delivers a file in pieces to this callback;
// each piece is appended to the string whose address the encoders pass as context.
void Append(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

} // namespace

std::string EncodedPng(int width, int height, const RgbaPixels& rgba)
{
    std::string out;
    // The last argument is the distance between rows in bytes, four for each pixel.
    stbi_write_png_to_func(Append, &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

std::string EncodedRleTga(int width, int height, const RgbaPixels& rgba)
{
    std::string out;
    // A global of the library, private to this file's static copy, so it is set before the call
    // that reads it.
    stbi_write_tga_with_rle = 1;
    stbi_write_tga_to_func(Append, &out, width, height, 4, rgba.data());
    return out;
}

std::string EncodedJpeg(int width, int height, const RgbaPixels& rgba, int quality)
{
    std::string out;
    // The JPEG writer ignores the alpha channel.
    stbi_write_jpg_to_func(Append, &out, width, height, 4, rgba.data(), quality);
    return out;
}

std::string EncodedBmp(int width, int height, const RgbaPixels& rgba)
{
    std::string out;
    stbi_write_bmp_to_func(Append, &out, width, height, 4, rgba.data());
    return out;
}
