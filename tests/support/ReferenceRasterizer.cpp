// ReferenceRasterizer: measuring pass, then a drawing pass that copies each glyph's coverage box
// into the text's pixel buffer. Every font-unit quantity is scaled the same way: converted to
// float, multiplied by the scale in single precision and truncated toward zero.
#include "ReferenceRasterizer.h"

#include <climits>
#include <cstdint>
#include <optional>

using namespace pinewhistle;

namespace {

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

int CodePoint(char byte)
{
    return static_cast<unsigned char>(byte);
}

// Sum of the truncated advances: each one is truncated before it is added.
std::optional<std::int64_t> MeasureWidth(const stbtt_fontinfo& font, const std::string& text,
                                         float scale)
{
    std::int64_t width = 0;
    for (const char byte : text) {
        int advanceWidth = 0;
        stbtt_GetCodepointHMetrics(&font, CodePoint(byte), &advanceWidth, nullptr);
        const std::optional<int> advance = Scaled(advanceWidth, scale);
        if (!advance) {
            return std::nullopt;
        }
        width += *advance;
    }
    return width;
}

bool IsAddressable(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width * height <= INT_MAX && width * 4 <= INT_MAX;
}

Uint32 ColorWord(SDL_Color color)
{
    return (Uint32{color.r} << 24) | (Uint32{color.g} << 16) | (Uint32{color.b} << 8);
}

// Replaces every pixel of the glyph's box that lies inside the text, also at coverage 0.
void DrawGlyph(const stbtt_fontinfo& font, int codePoint, float scale, std::int64_t penX,
               int baseline, Uint32 colorWord, TextBitmap& out)
{
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetCodepointBitmapBox(&font, codePoint, scale, scale, &x0, &y0, &x1, &y1);
    const int glyphWidth = x1 - x0;
    const int glyphHeight = y1 - y0;
    if (glyphWidth <= 0 || glyphHeight <= 0) {
        return;
    }
    std::vector<unsigned char> glyphBitmap(static_cast<std::size_t>(glyphWidth) *
                                           static_cast<std::size_t>(glyphHeight));
    stbtt_MakeCodepointBitmap(&font, glyphBitmap.data(), glyphWidth, glyphHeight, glyphWidth, scale,
                              scale, codePoint);
    for (int row = 0; row < glyphHeight; ++row) {
        const std::int64_t py = std::int64_t{baseline} + y0 + row;
        for (int col = 0; col < glyphWidth; ++col) {
            const std::int64_t px = penX + x0 + col;
            if (px >= 0 && px < out.width && py >= 0 && py < out.height) {
                const std::size_t coverageIndex =
                    static_cast<std::size_t>(row) * static_cast<std::size_t>(glyphWidth) +
                    static_cast<std::size_t>(col);
                out.pixels[static_cast<std::size_t>(py * out.width + px)] =
                    colorWord | glyphBitmap[coverageIndex];
            }
        }
    }
}

} // namespace

bool ReferenceRasterizer::Rasterize(const stbtt_fontinfo& font, const std::string& text,
                                    int fontSize, SDL_Color color, TextBitmap& out)
{
    const float scale = stbtt_ScaleForPixelHeight(&font, static_cast<float>(fontSize));
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);

    const std::optional<int> baseline = Scaled(ascent, scale);
    const std::optional<int> textHeight = Scaled(ascent - descent + lineGap, scale);
    const std::optional<std::int64_t> textWidth = MeasureWidth(font, text, scale);
    if (!baseline || !textHeight || !textWidth || !IsAddressable(*textWidth, *textHeight)) {
        return false;
    }

    out.width = static_cast<int>(*textWidth);
    out.height = *textHeight;
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height),
                      0);

    const Uint32 colorWord = ColorWord(color);
    std::int64_t penX = 0;
    for (const char byte : text) {
        int advanceWidth = 0;
        stbtt_GetCodepointHMetrics(&font, CodePoint(byte), &advanceWidth, nullptr);
        DrawGlyph(font, CodePoint(byte), scale, penX, *baseline, colorWord, out);
        penX += *Scaled(advanceWidth, scale);
    }
    return true;
}
