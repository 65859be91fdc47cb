// The pure half of text drawing: measures a single-byte string in a font and fills an RGBA8888
// pixel buffer with its glyphs. No SDL renderer, no window; the pixels are exact and testable.
#pragma once

#include <SDL3/SDL.h>
#include <stb/stb_truetype.h>

#include <string>
#include <vector>

namespace pinewhistle {

// Row-major pixels, top row first, one native-endian 32-bit word per pixel: red in bits 31-24,
// green 23-16, blue 15-8, glyph coverage as alpha in bits 7-0.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<Uint32> pixels;
};

class TextRasterizer {
public:
    // Lays the text out on one line, one code point per byte, and draws it at pixel height
    // fontSize. The colour's own alpha is not used. Returns false, leaving out untouched, when
    // the text has no area or is too large to address: its pixel count or its row pitch in
    // bytes does not fit a 32-bit signed int.
    [[nodiscard]] static bool Rasterize(const stbtt_fontinfo& font, const std::string& text,
                                        int fontSize, SDL_Color color, TextBitmap& out);
};

} // namespace pinewhistle
