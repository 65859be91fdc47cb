// The same job as TextRasterizer written the way a FreeType user would, for comparison only:
// one face opened up front, then per call the size set, every byte loaded and rendered anew,
// and each bitmap blitted as colour | coverage into a buffer of the engine's pixel layout.
#pragma once

#include "text/TextRasterizer.h"

#include <SDL3/SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <string>

class FreeTypeRasterizer {
public:
    enum class Sizing {
        // Ascender minus descender spans the pixel height: the glyph size stb_truetype draws.
        LineHeight,
        // FT_Set_Pixel_Sizes: the em square spans the pixel height, so glyphs come out larger.
        EmSquare,
    };

    // Opens the font file; the face stays open for the object's lifetime.
    explicit FreeTypeRasterizer(const char* fontPath);
    ~FreeTypeRasterizer();
    FreeTypeRasterizer(const FreeTypeRasterizer&) = delete;
    FreeTypeRasterizer& operator=(const FreeTypeRasterizer&) = delete;

    [[nodiscard]] bool IsOpen() const;
    // loadFlags are added to FT_LOAD_RENDER: FT_LOAD_NO_HINTING, or 0 for FreeType's default.
    [[nodiscard]] bool Rasterize(const std::string& text, int fontSize, SDL_Color color,
                                 Sizing sizing, FT_Int32 loadFlags, pinewhistle::TextBitmap& out);

private:
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};
