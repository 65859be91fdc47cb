// TextRasterizer: a measuring pass that asks the font about each distinct byte once, then one
// rasterisation per distinct glyph that can land inside the text, then row-wise copies of each
// glyph's clipped box into the pixel buffer. Every font-unit quantity is scaled the same way:
// converted to float, multiplied by the scale in single precision and truncated toward zero.
#include "systems/text/TextRasterizer.h"

#include "systems/text/GlyphRasterizer.h"
#include "systems/text/StbTrueType.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <utility>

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

bool IsAddressable(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width * height <= INT_MAX && width * 4 <= INT_MAX;
}

Uint32 ColorWord(SDL_Color color)
{
    return (Uint32{color.r} << 24) | (Uint32{color.g} << 16) | (Uint32{color.b} << 8);
}

// The glyph's metrics at the scale, from the font. Empty when its advance has no int result.
std::optional<GlyphMetrics> MetricsOf(const stbtt_fontinfo& font, float scale, int index)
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
        metrics = MetricsOf(font, scale, index);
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
std::optional<std::int64_t> MeasureWidth(const stbtt_fontinfo& font, const std::string& text,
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

Glyph& GlyphOf(TextLayout& layout, char byte)
{
    return layout.glyphs[static_cast<std::size_t>(layout.slotOfByte[ByteValue(byte)])];
}

// Marks the glyphs of which some occurrence overlaps the text and sizes the window of each that
// the text shows: every row that reaches into it and the columns of all its occurrences
// together. A glyph box wholly outside is never rasterised. Returns the bytes of coverage the
// windows need.
std::size_t PlanCoverage(const std::string& text, int baseline, int textHeight, TextLayout& layout)
{
    std::int64_t penX = 0;
    for (const char byte : text) {
        Glyph& glyph = GlyphOf(layout, byte);
        const std::int64_t left = penX + glyph.x0;
        const std::int64_t top = std::int64_t{baseline} + glyph.y0;
        const std::int64_t firstRow = std::max<std::int64_t>(0, -top);
        const std::int64_t endRow = std::min(glyph.height, textHeight - top);
        const std::int64_t firstColumn = std::max<std::int64_t>(0, -left);
        const std::int64_t endColumn = std::min(glyph.width, layout.width - left);
        penX += glyph.advance;
        // A box beyond an int of rows or columns cannot be rasterised; the text keeps its zeros.
        if (firstRow >= endRow || firstColumn >= endColumn || glyph.width > INT_MAX ||
            glyph.height > INT_MAX) {
            continue;
        }
        GlyphRasterizer::Window& window = glyph.window;
        if (!glyph.drawn) {
            glyph.drawn = true;
            window = {static_cast<int>(firstRow), static_cast<int>(endRow - firstRow),
                      static_cast<int>(firstColumn), static_cast<int>(endColumn - firstColumn)};
            continue;
        }
        const std::int64_t unionBegin = std::min<std::int64_t>(window.firstColumn, firstColumn);
        const std::int64_t unionEnd =
            std::max<std::int64_t>(window.firstColumn + window.columns, endColumn);
        window.firstColumn = static_cast<int>(unionBegin);
        window.columns = static_cast<int>(unionEnd - unionBegin);
    }
    std::size_t coverageBytes = 0;
    for (std::size_t slot = 0; slot < layout.glyphCount; ++slot) {
        Glyph& glyph = layout.glyphs[slot];
        if (glyph.drawn) {
            glyph.coverageOffset = coverageBytes;
            coverageBytes += static_cast<std::size_t>(glyph.window.columns) *
                             static_cast<std::size_t>(glyph.window.rows);
        }
    }
    return coverageBytes;
}

// Replaces every pixel of the glyph's box that lies inside the text, also at coverage 0. The
// clipping is computed once; each row is one straight copy.
void CopyGlyph(const Glyph& glyph, const unsigned char* coverage, std::int64_t left,
               std::int64_t top, Uint32 colorWord, TextBitmap& out)
{
    const GlyphRasterizer::Window& window = glyph.window;
    const std::int64_t colBegin = std::max<std::int64_t>(0, -left);
    const std::int64_t colEnd = std::min<std::int64_t>(glyph.width, out.width - left);
    if (colBegin >= colEnd) {
        return;
    }
    const auto count = static_cast<std::size_t>(colEnd - colBegin);
    for (std::int64_t row = 0; row < window.rows; ++row) {
        const unsigned char* source =
            coverage +
            static_cast<std::size_t>(row * window.columns + colBegin - window.firstColumn);
        Uint32* target =
            out.pixels.data() +
            static_cast<std::size_t>((top + window.firstRow + row) * out.width + left + colBegin);
        for (std::size_t i = 0; i < count; ++i) {
            target[i] = colorWord | source[i];
        }
    }
}

} // namespace

void TextRasterizer::RasterizeGlyph(const stbtt_fontinfo& font, float scale,
                                    const TextLayout::Glyph& glyph,
                                    const GlyphRasterizer::Window& window, TextScratch& scratch,
                                    unsigned char* coverage)
{
    GlyphRasterizer& rasterizer = scratch.glyphs;
    if (scratch.outline.Read(font, glyph.index)) {
        rasterizer.Rasterize(scratch.outline.Vertices(), scratch.outline.Count(), scale, glyph.x0,
                             glyph.y0, static_cast<int>(glyph.width), window, coverage);
        return;
    }
    stbtt_vertex* vertices = nullptr;
    const int vertexCount = stb::GetGlyphShape(&font, glyph.index, &vertices);
    rasterizer.Rasterize(vertices, vertexCount, scale, glyph.x0, glyph.y0,
                         static_cast<int>(glyph.width), window, coverage);
    stb::FreeShape(&font, vertices);
}

bool TextRasterizer::Measure(const stbtt_fontinfo& font, const std::string& text, int fontSize,
                             TextLayout& layout, MeasuredBytes* remembered)
{
    // A size of 0 or less has no text to show, and a negative scale would take stb_truetype's
    // box measurements out of int: refused before the font is asked anything.
    if (fontSize <= 0 || fontSize > kMaxFontSize) {
        return false;
    }
    layout.scale = stb::ScaleForPixelHeight(&font, static_cast<float>(fontSize));
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stb::GetFontVMetrics(&font, &ascent, &descent, &lineGap);

    const std::optional<int> baseline = Scaled(ascent, layout.scale);
    const std::optional<int> textHeight = Scaled(ascent - descent + lineGap, layout.scale);
    layout.glyphCount = 0;
    layout.width = 0;
    const std::optional<std::int64_t> textWidth =
        MeasureWidth(font, text, layout.scale, layout, remembered);
    if (!baseline || !textHeight || !textWidth || !IsAddressable(*textWidth, *textHeight)) {
        return false;
    }
    layout.baseline = *baseline;
    layout.height = *textHeight;
    return true;
}

std::size_t TextScratch::HeldBytes() const
{
    return bitmap.pixels.capacity() * sizeof(Uint32) + coverage.capacity() + outline.HeldBytes() +
           glyphs.HeldBytes();
}

void TextScratch::Bound(std::size_t maxBytes)
{
    if (HeldBytes() > maxBytes) {
        bitmap = TextBitmap{};
        coverage = std::vector<unsigned char>{};
        outline = GlyphOutline{};
        glyphs.Release();
    }
}

void TextRasterizer::Fill(const stbtt_fontinfo& font, const std::string& text, TextLayout& layout,
                          SDL_Color color, TextScratch& scratch)
{
    TextBitmap& out = scratch.bitmap;
    out.width = static_cast<int>(layout.width);
    out.height = layout.height;
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height),
                      0);

    // One scratch buffer for the coverage of every distinct glyph: a glyph that recurs is the
    // same bitmap at every whole-pixel pen position.
    const std::size_t coverageBytes = PlanCoverage(text, layout.baseline, layout.height, layout);
    scratch.coverage.resize(coverageBytes);
    unsigned char* const coverage = scratch.coverage.data();
    for (std::size_t slot = 0; slot < layout.glyphCount; ++slot) {
        const Glyph& glyph = layout.glyphs[slot];
        if (glyph.drawn) {
            RasterizeGlyph(font, layout.scale, glyph, glyph.window, scratch,
                           coverage + glyph.coverageOffset);
        }
    }

    const Uint32 colorWord = ColorWord(color);
    std::int64_t penX = 0;
    for (const char byte : text) {
        const Glyph& glyph = GlyphOf(layout, byte);
        if (glyph.drawn) {
            CopyGlyph(glyph, coverage + glyph.coverageOffset, penX + glyph.x0,
                      std::int64_t{layout.baseline} + glyph.y0, colorWord, out);
        }
        penX += glyph.advance;
    }
}

bool TextRasterizer::Rasterize(const stbtt_fontinfo& font, const std::string& text, int fontSize,
                               SDL_Color color, TextBitmap& out)
{
    TextLayout layout;
    if (!Measure(font, text, fontSize, layout)) {
        return false;
    }
    TextScratch scratch;
    Fill(font, text, layout, color, scratch);
    out = std::move(scratch.bitmap);
    return true;
}

} // namespace pinewhistle
