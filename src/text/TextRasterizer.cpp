// TextRasterizer: a glyph's coverage from the engine's own outline reader where it can read the
// glyph, else from stb_truetype's shape; the byte pass through the block layout and fill.
#include "text/TextRasterizer.h"

#include "text/BlockLayout.h"
#include "text/BlockRasterizer.h"
#include "text/StbTrueType.h"

#include <utility>

namespace pinewhistle {

namespace {

// What the byte pass keeps between calls at most; a larger text's memory is given back.
constexpr std::size_t kMaxKeptBytes = std::size_t{1} << 20;

} // namespace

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
    return bitmap.pixels.capacity() * sizeof(Uint32) + coverage.capacity() +
           slots.capacity() * sizeof(CoverageSlot) + uses.capacity() * sizeof(CoverageUse) +
           slotTable.capacity() * sizeof(std::int32_t) + outline.HeldBytes() + glyphs.HeldBytes();
}

void TextScratch::Bound(std::size_t maxBytes)
{
    if (HeldBytes() > maxBytes) {
        bitmap = TextBitmap{};
        coverage = std::vector<unsigned char>{};
        slots = std::vector<CoverageSlot>{};
        uses = std::vector<CoverageUse>{};
        slotTable = std::vector<std::int32_t>{};
        outline = GlyphOutline{};
        glyphs.Release();
    }
}

bool TextRasterizer::Rasterize(const stbtt_fontinfo& font, std::string_view text, int fontSize,
                               SDL_Color color, TextBitmap& out)
{
    // The layout and the working memory are kept per thread between calls, as RenderText keeps
    // its own, so that a short text costs no allocation but its pixels'; the pixels go to out.
    struct Kept {
        BlockLayout block;
        TextScratch scratch;
    };
    thread_local Kept kept;
    if (!kept.block.LayBytes(font, text, fontSize) || !BlockRasterizer::IsAddressable(kept.block)) {
        return false;
    }
    BlockRasterizer::Fill(kept.block, {color.r, color.g, color.b, 255}, kept.scratch);
    out = std::move(kept.scratch.bitmap);
    kept.scratch.bitmap = TextBitmap{};
    kept.scratch.Bound(kMaxKeptBytes);
    return true;
}

} // namespace pinewhistle
