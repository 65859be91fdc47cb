// What a text's layout takes from a font at a pixel height: its line, its glyphs' metrics, and
// the sizes and text boxes the text calls accept. No pixels, no text; BlockLayout lays texts out
// from these.
#pragma once

#include <stb/stb_truetype.h>

#include <cstdint>
#include <optional>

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

class TextMeasurer {
public:
    // A font's line at one pixel height: the scale, and the distances from the line's top to its
    // baseline and to the next line's top.
    struct LineMetrics {
        float scale;
        int baseline;
        int height;
    };

    // The sizes texts are laid out at: above 0 and small enough that every scaled value of a
    // font the registry accepts stays inside int.
    static bool IsSizeAccepted(int fontSize);
    // The font's line at an accepted pixel height fontSize. Empty when one of its distances has
    // no int result.
    static std::optional<LineMetrics> LineOf(const stbtt_fontinfo& font, int fontSize);
    // Whether a text of this size can be one texture's pixels: it has area, and its pixel count
    // and row pitch in bytes fit a 32-bit signed int.
    static bool IsAddressable(std::int64_t width, std::int64_t height);
    // One glyph's metrics at the scale. Empty when its advance has no int result.
    static std::optional<GlyphMetrics> MetricsOf(const stbtt_fontinfo& font, float scale,
                                                 int index);
};

} // namespace pinewhistle
