// BlockRasterizer: one glyph at a time, in the order of the text, each rasterised for the part
// of its box its line shows and copied row by row.
#include "systems/text/BlockRasterizer.h"
#include "systems/text/FontRecord.h"

#include <algorithm>
#include <climits>
#include <cstddef>

namespace pinewhistle {

namespace {

// The part of a glyph's box its line shows, relative to the box.
struct Visible {
    GlyphRasterizer::Window window;
    std::int64_t left;
    std::int64_t top;
};

bool Clip(const BlockLayout& block, const BlockLayout::Placed& glyph, Visible& visible)
{
    const BlockLayout::LineBox& line = block.lines[glyph.line];
    const GlyphMetrics& metrics = glyph.metrics;
    visible.left = glyph.x + metrics.x0;
    visible.top = line.top + block.baseline + metrics.y0;
    const std::int64_t firstRow = std::max<std::int64_t>(0, line.top - visible.top);
    const std::int64_t endRow = std::min(metrics.height, line.top + block.lineHeight - visible.top);
    const std::int64_t firstColumn = std::max<std::int64_t>(0, line.left - visible.left);
    const std::int64_t endColumn = std::min(metrics.width, line.left + line.width - visible.left);
    if (firstRow >= endRow || firstColumn >= endColumn || metrics.width > INT_MAX ||
        metrics.height > INT_MAX) {
        return false;
    }
    visible.window = {static_cast<int>(firstRow), static_cast<int>(endRow - firstRow),
                      static_cast<int>(firstColumn), static_cast<int>(endColumn - firstColumn)};
    return true;
}

// The coverage times the colour's alpha. Laid over, it is rounded as SDL's software renderer
// rounds a glyph quad's vertex alpha times its texel's, so that a kept block's own texture
// blends as its glyphs drawn one by one do; replacing, to the nearest.
unsigned Alpha(unsigned coverage, Uint8 colorAlpha, BlockRasterizer::Overlap overlap)
{
    const unsigned product = coverage * unsigned{colorAlpha};
    if (overlap == BlockRasterizer::Overlap::Over) {
        return (product + 1 + ((product + 1) >> 8)) >> 8;
    }
    return (product + 127) / 255;
}

} // namespace

bool BlockRasterizer::IsAddressable(const BlockLayout& block)
{
    return TextMeasurer::IsAddressable(block.width, block.height);
}

void BlockRasterizer::Fill(const BlockLayout& block, SDL_Color color, TextScratch& scratch,
                           Overlap overlap)
{
    TextBitmap& out = scratch.bitmap;
    out.width = static_cast<int>(block.width);
    out.height = static_cast<int>(block.height);
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height),
                      0);
    const Uint32 colorWord =
        (Uint32{color.r} << 24) | (Uint32{color.g} << 16) | (Uint32{color.b} << 8);
    for (const BlockLayout::Placed& glyph : block.glyphs) {
        Visible visible{};
        if (!Clip(block, glyph, visible)) {
            continue;
        }
        const GlyphRasterizer::Window& window = visible.window;
        const BlockLayout::Face& face = block.faces[glyph.face];
        scratch.coverage.resize(static_cast<std::size_t>(window.rows) *
                                static_cast<std::size_t>(window.columns));
        TextRasterizer::RasterizeGlyph(face.record->info, face.scale, glyph.metrics, window,
                                       scratch, scratch.coverage.data());
        for (int row = 0; row < window.rows; ++row) {
            const unsigned char* source =
                scratch.coverage.data() +
                static_cast<std::size_t>(row) * static_cast<std::size_t>(window.columns);
            Uint32* target =
                out.pixels.data() +
                static_cast<std::size_t>((visible.top + window.firstRow + row) * out.width +
                                         visible.left + window.firstColumn);
            for (int column = 0; column < window.columns; ++column) {
                const unsigned alpha = Alpha(source[column], color.a, overlap);
                const unsigned under = overlap == Overlap::Over ? (target[column] & 0xFFu) : 0;
                target[column] = colorWord | (alpha + under - (alpha * under + 127) / 255);
            }
        }
    }
}

} // namespace pinewhistle
