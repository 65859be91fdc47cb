// Anti-aliased coverage of one glyph outline, byte for byte what stb_truetype's own scanline
// rasteriser gives for it: the same curve flattening, the same edge order and the same float
// arithmetic in the same order per pixel. It is faster because it skips the work whose result
// is known (spans no edge touches, pixels wholly left or right of an edge), keeps its scratch
// memory across the glyphs of one text, and converts sixteen or four pixels at a time where
// SSE2 exists.
#pragma once

#include "text/raster/EdgeBuilder.h"
#include "text/raster/ScanlineArea.h"

#include <stb/stb_truetype.h>

#include <cstddef>
#include <vector>

namespace pinewhistle {

class GlyphRasterizer {
public:
    GlyphRasterizer();
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    // The part of a glyph's box that is kept: rows and columns counted from its top-left pixel.
    struct Window {
        int firstRow;
        int rows;
        int firstColumn;
        int columns;
    };

    // Rasterises the outline, scaled by scale with y flipped to grow downwards, in the box of
    // the given width whose top-left pixel is (offsetX, offsetY), and stores the window's
    // coverage (row stride window.columns). The window's bytes are those stbtt_MakeGlyphBitmap
    // gives for the box, whatever the box's full height: each scanline depends only on those
    // above it, so the rows below the window are never computed, while the rows above it and
    // the columns beside it are computed but not stored. An outline without contours gives
    // all zero.
    void Rasterize(const stbtt_vertex* vertices, int vertexCount, float scale, int offsetX,
                   int offsetY, int width, const Window& window, unsigned char* coverage);

    // The bytes of working memory kept for the next glyph.
    std::size_t HeldBytes() const;
    // Gives the working memory back; the next glyph allocates it anew.
    void Release();

private:
    // Kept between glyphs only to reuse their memory.
    raster::EdgeBuilder edgeBuilder;
    // In the reverse order of the rasteriser's active list: the newest edge is at the back
    // and is processed first.
    std::vector<raster::ActiveEdge> active;
    std::vector<float> scanlines;
    // One full row of the box, for the rows and columns outside the window.
    std::vector<unsigned char> fullRow;
};

} // namespace pinewhistle
