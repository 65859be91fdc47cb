// TextMeasurer: asks the font about each distinct byte of a text once (or takes what an earlier
// text taught), and sums the advances. Every font-unit quantity is scaled the same way: converted
// to float, multiplied by the scale in single precision and truncated toward zero.
#include "systems/text/TextMeasurer.h"
#include "systems/text/StbTrueType.h"

#include <climits>
#include <optional>
#include <tuple>

namespace pinewhistle {

namespace {

// Above this size no text of a font the registry accepts is addressable (its pixel count passes
// INT_MAX); below it every scaled glyph coordinate, which the registry keeps within a few font
// heights, stays far inside int. Refusing first keeps stb_truetype's own float-to-int
// conversions in the box measurements defined.
constexpr int kMaxFontSize = 1 << 24;

constexpr int kNoSlot = -1;

using Glyph = TextLayout::Glyph;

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

std::size_t ByteValue(char byte)
{
    return static_cast<unsigned char>(byte);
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

namespace {

// The entry of slotOfGlyph that holds the glyph's slot, or kNoSlot where the glyph would go.
// At most 256 of its 512 entries are ever taken, so the probing ends.
std::int16_t& GlyphEntry(TextLayout& layout, int index)
{
    constexpr std::size_t kMask = std::tuple_size_v<decltype(layout.slotOfGlyph)> - 1;
    // Fibonacci hashing spreads the nearby indices of a font's glyphs over the table.
    std::size_t at = ((static_cast<std::uint32_t>(index) * 2654435769u) >> 23) & kMask;
    while (layout.slotOfGlyph[at] != kNoSlot &&
           layout.glyphs[static_cast<std::size_t>(layout.slotOfGlyph[at])].index != index) {
        at = (at + 1) & kMask;
    }
    return layout.slotOfGlyph[at];
}

// The slot of the glyph that the byte value maps to, created on the first sight of that glyph.
// Empty when its advance has no int result. What is learnt of the byte goes into remembered,
// when there is one, and is taken from it the next time.
std::optional<int> SlotFor(const stbtt_fontinfo& font, float scale, std::size_t byteValue,
                           TextLayout& layout, MeasuredBytes* remembered)
{
    if (layout.slotOfByte[byteValue] != kNoSlot) {
        return layout.slotOfByte[byteValue];
    }
    const bool known = remembered != nullptr && remembered->known[byteValue];
    const int index = known ? remembered->bytes[byteValue].index
                            : stb::FindGlyphIndex(&font, static_cast<int>(byteValue));
    std::int16_t& slotOfIndex = GlyphEntry(layout, index);
    std::optional<GlyphMetrics> metrics;
    if (slotOfIndex != kNoSlot) {
        metrics = layout.glyphs[static_cast<std::size_t>(slotOfIndex)];
    } else if (known) {
        metrics = remembered->bytes[byteValue];
    } else {
        metrics = TextMeasurer::MetricsOf(font, scale, index);
    }
    if (!metrics) {
        return std::nullopt;
    }
    if (remembered != nullptr && !known) {
        remembered->bytes[byteValue] = *metrics;
        remembered->known.set(byteValue);
    }
    if (slotOfIndex == kNoSlot) {
        layout.glyphs[layout.glyphCount] = Glyph{*metrics, false, {0, 0, 0, 0}, 0};
        slotOfIndex = static_cast<std::int16_t>(layout.glyphCount);
        ++layout.glyphCount;
    }
    layout.slotOfByte[byteValue] = slotOfIndex;
    return layout.slotOfByte[byteValue];
}

// Sums the truncated advances (each truncated before it is added). Empty when one of them has
// no int result.
std::optional<std::int64_t> MeasureWidth(const stbtt_fontinfo& font, std::string_view text,
                                         float scale, TextLayout& layout, MeasuredBytes* remembered)
{
    layout.slotOfByte.fill(kNoSlot);
    layout.slotOfGlyph.fill(kNoSlot);
    for (const char byte : text) {
        const std::optional<int> slot = SlotFor(font, scale, ByteValue(byte), layout, remembered);
        if (!slot) {
            return std::nullopt;
        }
        layout.width += layout.glyphs[static_cast<std::size_t>(*slot)].advance;
    }
    return layout.width;
}

} // namespace

bool TextMeasurer::Measure(const stbtt_fontinfo& font, std::string_view text, int fontSize,
                           TextLayout& layout, MeasuredBytes* remembered)
{
    // A size of 0 or less has no text to show, and a negative scale would take stb_truetype's
    // box measurements out of int: refused before the font is asked anything.
    if (!IsSizeAccepted(fontSize)) {
        return false;
    }
    const std::optional<LineMetrics> line = LineOf(font, fontSize);
    if (!line) {
        return false;
    }
    layout.scale = line->scale;
    layout.glyphCount = 0;
    layout.width = 0;
    const std::optional<std::int64_t> textWidth =
        MeasureWidth(font, text, layout.scale, layout, remembered);
    if (!textWidth || !IsAddressable(*textWidth, line->height)) {
        return false;
    }
    layout.baseline = line->baseline;
    layout.height = line->height;
    return true;
}

} // namespace pinewhistle
