// The pure half of text drawing: one glyph's coverage exactly as stb_truetype gives it, the
// memory texts are drawn in, and the byte pass (a single-byte string laid out by BlockLayout and
// filled by BlockRasterizer into an RGBA8888 pixel buffer). No SDL renderer, no window; the
// pixels are exact and testable.
#pragma once

#include "text/GlyphOutline.h"
#include "text/GlyphRasterizer.h"
#include "text/TextMeasurer.h"

#include <SDL3/SDL.h>
#include <stb/stb_truetype.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pinewhistle {

// Row-major pixels, top row first, one native-endian 32-bit word per pixel: red in bits 31-24,
// green 23-16, blue 15-8, glyph coverage as alpha in bits 7-0.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<Uint32> pixels;
};

// The memory one text is drawn in, for a caller that draws text after text: kept between texts,
// it lets each one reuse the pages of the last instead of asking the system for fresh ones.
// Nothing in it carries over as a result; every Fill overwrites whatever it reads.
struct TextScratch {
    // One distinct glyph of a block (a face's glyph index), rasterised once at offset in
    // coverage for the window all its occurrences show together.
    struct CoverageSlot {
        std::size_t face;
        GlyphMetrics metrics;
        GlyphRasterizer::Window window;
        std::size_t offset;
    };
    // One occurrence of a glyph: the part of its box shown, where its box lies, its slot.
    struct CoverageUse {
        std::int64_t left;
        std::int64_t top;
        GlyphRasterizer::Window window;
        std::size_t slot;
    };

    TextBitmap bitmap;
    std::vector<unsigned char> coverage;
    std::vector<CoverageSlot> slots;
    std::vector<CoverageUse> uses;
    // Open addressing from (face, glyph index) to slot.
    std::vector<std::int32_t> slotTable;
    GlyphOutline outline;
    GlyphRasterizer glyphs;

    // The bytes held between texts.
    std::size_t HeldBytes() const;
    // Gives everything back once more than maxBytes are held, so that one very large text does
    // not keep its memory for good.
    void Bound(std::size_t maxBytes);
};

class TextRasterizer {
public:
    // The coverage of one glyph, its metrics as TextMeasurer takes them, in the given window of its
    // box: byte for byte what stbtt_MakeGlyphBitmap gives there for the whole box. Row stride is
    // the window's width; works in scratch's outline and rasteriser.
    static void RasterizeGlyph(const stbtt_fontinfo& font, float scale, const GlyphMetrics& glyph,
                               const GlyphRasterizer::Window& window, TextScratch& scratch,
                               unsigned char* coverage);
    // The text's pixels, laid out as BlockLayout::LayBytes lays it out, alpha the coverage (the
    // colour's own alpha is not used); false (out untouched) when LayBytes refuses or the text has
    // no area or is too large to address.
    [[nodiscard]] static bool Rasterize(const stbtt_fontinfo& font, std::string_view text,
                                        int fontSize, SDL_Color color, TextBitmap& out);
};

} // namespace pinewhistle
