// The rasteriser pass read literally, kept as the measure of the engine's TextRasterizer: per
// byte the code point's metrics and box are asked anew, every glyph gets its own zero-filled
// bitmap, and every pixel is bounds-tested on its own. Slow on purpose; test and benchmark only.
#pragma once

#include "text/TextRasterizer.h"

#include <SDL3/SDL.h>
#include <stb/stb_truetype.h>

#include <string>

class ReferenceRasterizer {
public:
    // Same contract as TextRasterizer::Rasterize: same refusals, out untouched on refusal.
    [[nodiscard]] static bool Rasterize(const stbtt_fontinfo& font, const std::string& text,
                                        int fontSize, SDL_Color color,
                                        pinewhistle::TextBitmap& out);
};
