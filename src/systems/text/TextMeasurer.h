// The layout half of text drawing: a single-byte string measured in a font at a pixel height,
// one line, one code point per byte, with the distinct glyphs its bytes map to. No pixels; the
// filling (TextRasterizer) works from what this lays out.
#pragma once

#include "systems/text/GlyphRasterizer.h"

#include <stb/stb_truetype.h>

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pinewhistle {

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

class TextMeasurer {
public:
    // A font's line at one pixel height: the scale, and the distances from the line's top to its
    // baseline and to the next line's top.
    struct LineMetrics {
        float scale;
        int baseline;
        int height;
    };

    // Lays the text out on one line, one code point per byte, at pixel height fontSize. Returns
    // false when the size is 0 or less (before the font is asked anything), or when the text has
    // no area or is too large to address: its pixel count or its row pitch in bytes does not fit
    // a 32-bit signed int. Bytes met before are taken from remembered, when given, and those
    // new to it are added.
    [[nodiscard]] static bool Measure(const stbtt_fontinfo& font, std::string_view text,
                                      int fontSize, TextLayout& layout,
                                      MeasuredBytes* remembered = nullptr);
    // The sizes Measure lays out: above 0 and small enough that every scaled value of a font
    // the registry accepts stays inside int.
    static bool IsSizeAccepted(int fontSize);
    // The font's line at an accepted pixel height fontSize, as Measure takes it. Empty when one
    // of its distances has no int result.
    static std::optional<LineMetrics> LineOf(const stbtt_fontinfo& font, int fontSize);
    // Whether a text of this size can be one texture's pixels: it has area, and its pixel count
    // and row pitch in bytes fit a 32-bit signed int.
    static bool IsAddressable(std::int64_t width, std::int64_t height);
    // One glyph's metrics at the scale, as Measure takes them. Empty when its advance has no
    // int result.
    static std::optional<GlyphMetrics> MetricsOf(const stbtt_fontinfo& font, float scale,
                                                 int index);
};

} // namespace pinewhistle
