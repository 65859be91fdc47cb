// TextMeasurer: every font-unit quantity is scaled the same way: converted to float, multiplied
// by the scale in single precision and truncated toward zero.
#include "text/TextMeasurer.h"
#include "text/StbTrueType.h"

#include <climits>
#include <optional>

namespace pinewhistle {

namespace {

// Above this size no text of a font the registry accepts is addressable (its pixel count passes
// INT_MAX); below it every scaled glyph coordinate, which the registry keeps within a few font
// heights, stays far inside int. Refusing first keeps stb_truetype's own float-to-int
// conversions in the box measurements defined.
constexpr int kMaxFontSize = 1 << 24;

std::optional<int> Scaled(int fontUnits, float scale)
{
    const float product = static_cast<float>(fontUnits) * scale;
    // Outside this range (or NaN, from a font without vertical extent) the truncation has no
    // int result; such a text cannot be laid out.
    if (!(product > -2147483648.0f && product < 2147483648.0f)) {
        return std::nullopt;
    }
    return static_cast<int>(product);
}

} // namespace

bool TextMeasurer::IsAddressable(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width * height <= INT_MAX && width * 4 <= INT_MAX;
}

bool TextMeasurer::IsSizeAccepted(int fontSize)
{
    return fontSize > 0 && fontSize <= kMaxFontSize;
}

std::optional<TextMeasurer::LineMetrics> TextMeasurer::LineOf(const stbtt_fontinfo& font,
                                                              int fontSize)
{
    const float scale = stb::ScaleForPixelHeight(&font, static_cast<float>(fontSize));
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stb::GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    const std::optional<int> baseline = Scaled(ascent, scale);
    const std::optional<int> height = Scaled(ascent - descent + lineGap, scale);
    if (!baseline || !height) {
        return std::nullopt;
    }
    return LineMetrics{scale, *baseline, *height};
}

std::optional<GlyphMetrics> TextMeasurer::MetricsOf(const stbtt_fontinfo& font, float scale,
                                                    int index)
{
    int advanceWidth = 0;
    stb::GetGlyphHMetrics(&font, index, &advanceWidth, nullptr);
    const std::optional<int> advance = Scaled(advanceWidth, scale);
    if (!advance) {
        return std::nullopt;
    }
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stb::GetGlyphBitmapBox(&font, index, scale, scale, &x0, &y0, &x1, &y1);
    return GlyphMetrics{index, *advance, x0, y0, std::int64_t{x1} - x0, std::int64_t{y1} - y0};
}

} // namespace pinewhistle
