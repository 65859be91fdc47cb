// BlockRasterizer: the part of each glyph's box its line shows; then one rasterisation per
// distinct glyph, for the rows and columns all its occurrences show together (a glyph that
// recurs is the same bitmap at every whole-pixel pen position); then each occurrence copied row
// by row in the order of the text.
#include "text/BlockRasterizer.h"

#include <algorithm>
#include <climits>
#include <cstddef>

namespace pinewhistle {

namespace {

using Use = TextScratch::CoverageUse;
using Slot = TextScratch::CoverageSlot;

constexpr std::int32_t kNoSlot = -1;

// The part of a glyph's box its line shows, relative to the box, and where the box lies.
bool Clip(const BlockLayout& block, const BlockLayout::Placed& glyph, Use& use)
{
    const BlockLayout::LineBox& line = block.lines[glyph.line];
    const GlyphMetrics& metrics = glyph.metrics;
    use.left = glyph.x + metrics.x0;
    use.top = line.top + block.baseline + glyph.y + metrics.y0;
    const std::int64_t firstRow = std::max<std::int64_t>(0, line.top - use.top);
    const std::int64_t endRow = std::min(metrics.height, line.top + block.lineHeight - use.top);
    const std::int64_t firstColumn = std::max<std::int64_t>(0, line.left - use.left);
    const std::int64_t endColumn = std::min(metrics.width, line.left + line.width - use.left);
    // A box beyond an int of rows or columns cannot be rasterised; the block keeps its zeros.
    if (firstRow >= endRow || firstColumn >= endColumn || metrics.width > INT_MAX ||
        metrics.height > INT_MAX) {
        return false;
    }
    use.window = {static_cast<int>(firstRow), static_cast<int>(endRow - firstRow),
                  static_cast<int>(firstColumn), static_cast<int>(endColumn - firstColumn)};
    return true;
}

// The window covering both.
GlyphRasterizer::Window Union(const GlyphRasterizer::Window& a, const GlyphRasterizer::Window& b)
{
    const int firstRow = std::min(a.firstRow, b.firstRow);
    const int firstColumn = std::min(a.firstColumn, b.firstColumn);
    return {firstRow, std::max(a.firstRow + a.rows, b.firstRow + b.rows) - firstRow, firstColumn,
            std::max(a.firstColumn + a.columns, b.firstColumn + b.columns) - firstColumn};
}

// The entry of the table that holds the slot of the face's glyph, or kNoSlot where it would go.
// The table has at least twice as many entries as there are glyphs, so the probing ends.
std::int32_t& SlotEntry(TextScratch& scratch, std::size_t face, int index)
{
    const std::size_t mask = scratch.slotTable.size() - 1;
    // Fibonacci hashing spreads the nearby indices of a font's glyphs over the table.
    std::size_t at =
        ((static_cast<std::uint32_t>(index) + face * 65536u) * 2654435769u >> 8) & mask;
    while (scratch.slotTable[at] != kNoSlot) {
        const Slot& slot = scratch.slots[static_cast<std::size_t>(scratch.slotTable[at])];
        if (slot.face == face && slot.metrics.index == index) {
            break;
        }
        at = (at + 1) & mask;
    }
    return scratch.slotTable[at];
}

// Finds each shown glyph's distinct slot, widening the slot's window to the occurrence's.
// Returns the bytes of coverage the slots need.
std::size_t Plan(const BlockLayout& block, TextScratch& scratch)
{
    scratch.slots.clear();
    scratch.uses.clear();
    std::size_t tableSize = 16;
    while (tableSize < 2 * block.glyphs.size()) {
        tableSize *= 2;
    }
    scratch.slotTable.assign(tableSize, kNoSlot);
    for (const BlockLayout::Placed& glyph : block.glyphs) {
        Use use{};
        if (!Clip(block, glyph, use)) {
            continue;
        }
        std::int32_t& entry = SlotEntry(scratch, glyph.face, glyph.metrics.index);
        if (entry == kNoSlot) {
            entry = static_cast<std::int32_t>(scratch.slots.size());
            scratch.slots.push_back({glyph.face, glyph.metrics, use.window, 0});
        } else {
            Slot& slot = scratch.slots[static_cast<std::size_t>(entry)];
            slot.window = Union(slot.window, use.window);
        }
        use.slot = static_cast<std::size_t>(entry);
        scratch.uses.push_back(use);
    }
    std::size_t coverageBytes = 0;
    for (Slot& slot : scratch.slots) {
        slot.offset = coverageBytes;
        coverageBytes += static_cast<std::size_t>(slot.window.rows) *
                         static_cast<std::size_t>(slot.window.columns);
    }
    return coverageBytes;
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

// Writes each pixel of the occurrence's window from its slot's coverage: pixel(target, coverage).
// The bounds are copied out first: the pixels written are ints to the compiler, which could
// otherwise not keep them in registers, nor copy a row in wide steps.
template <typename Pixel>
void CopyUse(const Use& use, const Slot& slot, const unsigned char* coverage, TextBitmap& out,
             Pixel pixel)
{
    const int rows = use.window.rows;
    const int columns = use.window.columns;
    const auto sourceStride = static_cast<std::size_t>(slot.window.columns);
    const auto targetStride = static_cast<std::size_t>(out.width);
    const unsigned char* source =
        coverage + slot.offset +
        static_cast<std::size_t>(use.window.firstRow - slot.window.firstRow) * sourceStride +
        static_cast<std::size_t>(use.window.firstColumn - slot.window.firstColumn);
    Uint32* target =
        out.pixels.data() + static_cast<std::size_t>((use.top + use.window.firstRow) * out.width +
                                                     use.left + use.window.firstColumn);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            target[column] = pixel(target[column], source[column]);
        }
        source += sourceStride;
        target += targetStride;
    }
}

} // namespace

Uint32 BlockRasterizer::ColorWord(SDL_Color color)
{
    return (Uint32{color.r} << 24) | (Uint32{color.g} << 16) | (Uint32{color.b} << 8);
}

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
    scratch.coverage.resize(Plan(block, scratch));
    unsigned char* const coverage = scratch.coverage.data();
    for (const Slot& slot : scratch.slots) {
        const BlockLayout::Face& face = block.faces[slot.face];
        TextRasterizer::RasterizeGlyph(*face.info, face.scale, slot.metrics, slot.window, scratch,
                                       coverage + slot.offset);
    }
    const Uint32 colorWord = ColorWord(color);
    for (const Use& use : scratch.uses) {
        const Slot& slot = scratch.slots[use.slot];
        if (overlap == Overlap::Over) {
            CopyUse(use, slot, coverage, out, [&](Uint32 under, unsigned char value) {
                const unsigned alpha = Alpha(value, color.a, overlap);
                const unsigned below = under & 0xFFu;
                return colorWord | (alpha + below - (alpha * below + 127) / 255);
            });
        } else if (color.a == 255) {
            // The coverage is the alpha: the uncached pass's pixels, byte for byte.
            CopyUse(use, slot, coverage, out,
                    [&](Uint32, unsigned char value) { return colorWord | value; });
        } else {
            CopyUse(use, slot, coverage, out, [&](Uint32, unsigned char value) {
                return colorWord | Alpha(value, color.a, overlap);
            });
        }
    }
}

} // namespace pinewhistle
