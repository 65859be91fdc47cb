// TextRasterizer: after the measuring pass (TextMeasurer), one rasterisation per distinct glyph
// that can land inside the text, then row-wise copies of each glyph's clipped box into the pixel
// buffer.
#include "systems/text/TextRasterizer.h"
#include "systems/text/StbTrueType.h"

#include "systems/text/GlyphRasterizer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace pinewhistle {

namespace {

using Glyph = TextLayout::Glyph;

std::size_t ByteValue(char byte)
{
    return static_cast<unsigned char>(byte);
}

Uint32 ColorWord(SDL_Color color)
{
    return (Uint32{color.r} << 24) | (Uint32{color.g} << 16) | (Uint32{color.b} << 8);
}

Glyph& GlyphOf(TextLayout& layout, char byte)
{
    return layout.glyphs[static_cast<std::size_t>(layout.slotOfByte[ByteValue(byte)])];
}

// Marks the glyphs of which some occurrence overlaps the text and sizes the window of each that
// the text shows: every row that reaches into it and the columns of all its occurrences
// together. A glyph box wholly outside is never rasterised. Returns the bytes of coverage the
// windows need.
std::size_t PlanCoverage(std::string_view text, int baseline, int textHeight, TextLayout& layout)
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

bool TextRasterizer::Measure(const stbtt_fontinfo& font, std::string_view text, int fontSize,
                             TextLayout& layout, MeasuredBytes* remembered)
{
    return TextMeasurer::Measure(font, text, fontSize, layout, remembered);
}

void TextRasterizer::RasterizeGlyph(const stbtt_fontinfo& font, float scale,
                                    const GlyphMetrics& glyph,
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

void TextRasterizer::Fill(const stbtt_fontinfo& font, std::string_view text, TextLayout& layout,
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

bool TextRasterizer::Rasterize(const stbtt_fontinfo& font, std::string_view text, int fontSize,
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
