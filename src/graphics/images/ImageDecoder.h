// Decodes a picture held in memory into RGBA bytes, refusing before anything is decoded what the
// header shows would be too large, and what stb_image would accept although it is cut short.
#pragma once

#include "pinewhistle/graphics/images/Image.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace pinewhistle {

struct DecodedImage {
    int width = 0;
    int height = 0;
    DecodedPixels pixels;
};

class ImageDecoder {
public:
    // The limits a picture must keep: the longest side of a texture, and the bytes of its
    // decoded pixels.
    struct Limits {
        int maxSide;
        std::size_t maxBytes;
    };

    // Fills out and answers true, or answers false with the reason in one short English phrase
    // and out untouched.
    static bool Decode(const std::uint8_t* bytes, std::size_t size, Limits limits,
                       DecodedImage& out, std::string& reason);

private:
    static bool CheckSize(int width, int height, Limits limits, std::string& reason);
    // A header stb's reader refuses, judged by what it states: a size past the limits in the
    // engine's words, otherwise truncated, damaged or no format the engine reads. Always false.
    static bool RefuseUnread(const std::uint8_t* bytes, std::size_t size, Limits limits,
                             std::string& reason);
    // stb_image reads zeros past the end of the input: a BMP, an uncompressed TGA or a JPEG cut
    // short would decode with its missing rows black, and it takes a TGA packet that runs past
    // the picture. Null when the file looks whole; otherwise the reason ("truncated", or
    // damaged and why), from the headers alone.
    static const char* Incomplete(const std::uint8_t* bytes, std::size_t size, int width,
                                  int height);
};

} // namespace pinewhistle
