// The pure half of text drawing: measures a single-byte string in a font and fills an RGBA8888
// pixel buffer with its glyphs. No SDL renderer, no window; the pixels are exact and testable.
#pragma once

#include "systems/text/GlyphOutline.h"
#include "systems/text/GlyphRasterizer.h"

#include <SDL3/SDL.h>
#include <stb/stb_truetype.h>

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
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

// What a text's layout takes from the font for one glyph at one size.
struct GlyphMetrics {
    int index;
    int advance;
    // The box relative to the pen on the baseline, y growing downwards.
    int x0;
    int y0;
    std::int64_t width;
    std::int64_t height;
};

// One text measured in one font at one size: its size in pixels and the distinct glyphs its
// bytes map to. Lives on the stack, so a text refused after measuring has allocated nothing.
struct TextLayout {
    // One distinct glyph of the text; bytes that map to the same glyph share it.
    struct Glyph : GlyphMetrics {
        bool drawn;
        // The part of the box that some occurrence shows inside the text, and where its
        // coverage starts in the drawing's scratch buffer.
        GlyphRasterizer::Window window;
        std::size_t coverageOffset;
    };

    float scale = 0.0f;
    int baseline = 0;
    std::int64_t width = 0;
    int height = 0;
    std::array<int, 256> slotOfByte;
    // Open addressing from glyph index to slot, so that a text of many distinct bytes finds
    // whether a glyph is already known without comparing it with every one before it. Twice as
    // many entries as a text can have glyphs keeps the probe sequences short.
    std::array<std::int16_t, 512> slotOfGlyph;
    std::array<Glyph, 256> glyphs;
    std::size_t glyphCount = 0;
};

// What measuring learns of each byte value in one font at one size, for a caller that measures
// in that font and size again and again (the glyph atlas): a byte met before costs no lookup in
// the font. Valid only for the font and size it was learnt in.
struct MeasuredBytes {
    std::array<GlyphMetrics, 256> bytes;
    std::bitset<256> known;
};

// The memory one text is drawn in, for a caller that draws text after text: kept between texts,
// it lets each one reuse the pages of the last instead of asking the system for fresh ones.
// Nothing in it carries over as a result; every Fill overwrites whatever it reads.
struct TextScratch {
    TextBitmap bitmap;
    std::vector<unsigned char> coverage;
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
    // Lays the text out on one line, one code point per byte, at pixel height fontSize. Returns
    // false when the size is 0 or less (before the font is asked anything), or when the text has
    // no area or is too large to address: its pixel count or its row pitch in bytes does not fit
    // a 32-bit signed int. Bytes met before are taken from remembered, when given, and those
    // new to it are added.
    [[nodiscard]] static bool Measure(const stbtt_fontinfo& font, const std::string& text,
                                      int fontSize, TextLayout& layout,
                                      MeasuredBytes* remembered = nullptr);
    // Draws a text that Measure has laid out in the same font into scratch.bitmap, working in
    // the rest of scratch. The colour's own alpha is not used.
    static void Fill(const stbtt_fontinfo& font, const std::string& text, TextLayout& layout,
                     SDL_Color color, TextScratch& scratch);
    // The coverage of one glyph of a text Measure has laid out, in the given window of its box:
    // byte for byte what stbtt_MakeGlyphBitmap gives there for the whole box. Row stride is the
    // window's width; works in scratch's outline and rasteriser.
    static void RasterizeGlyph(const stbtt_fontinfo& font, float scale,
                               const TextLayout::Glyph& glyph,
                               const GlyphRasterizer::Window& window, TextScratch& scratch,
                               unsigned char* coverage);
    // Measure, then Fill; false (out untouched) when Measure refuses.
    [[nodiscard]] static bool Rasterize(const stbtt_fontinfo& font, const std::string& text,
                                        int fontSize, SDL_Color color, TextBitmap& out);
};

} // namespace pinewhistle
