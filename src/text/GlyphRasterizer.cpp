// GlyphRasterizer: stb_truetype's signed-area scanline rasteriser (its second version), driven
// row by row: the outline's edges built and sorted (raster/EdgeBuilder), then per scanline the
// edges that reach it made active, their areas added (raster/ScanlineArea) and the running sums
// turned into coverage bytes (raster/RowCoverage).
#include "text/GlyphRasterizer.h"

#include "text/raster/RowCoverage.h"

#include <algorithm>
#include <cstring>

namespace pinewhistle {

namespace {

using raster::ActiveEdge;
using raster::Edge;

// A glyph has a few dozen edges on one scanline at most.
constexpr std::size_t kReservedActiveEdges = 32;

} // namespace

GlyphRasterizer::GlyphRasterizer() = default;
GlyphRasterizer::~GlyphRasterizer() = default;

std::size_t GlyphRasterizer::HeldBytes() const
{
    return edgeBuilder.HeldBytes() + active.capacity() * sizeof(ActiveEdge) +
           scanlines.capacity() * sizeof(float) + fullRow.capacity();
}

void GlyphRasterizer::Release()
{
    edgeBuilder.Release();
    active = {};
    scanlines = {};
    fullRow = {};
}

void GlyphRasterizer::Rasterize(const stbtt_vertex* vertices, int vertexCount, float scale,
                                int offsetX, int offsetY, int width, const Window& window,
                                unsigned char* coverage)
{
    const auto columns = static_cast<std::size_t>(window.columns);
    if (!edgeBuilder.Build(vertices, vertexCount, scale)) {
        std::memset(coverage, 0, columns * static_cast<std::size_t>(window.rows));
        return;
    }
    const int rows = window.firstRow + window.rows;
    std::vector<Edge>& edges = edgeBuilder.Edges();
    edges.push_back({0, static_cast<float>(offsetY + rows) + 1, 0, 0, 0});

    const auto rowBytes = static_cast<std::size_t>(width);
    const bool wholeRows = window.firstColumn == 0 && window.columns == width;
    scanlines.assign(2 * rowBytes + 1, 0.0f);
    fullRow.resize(rowBytes);
    float* scanline = scanlines.data();
    float* scanlineFill = scanline + width;
    active.clear();
    active.reserve(kReservedActiveEdges);
    const Edge* next = edges.data();
    int y = offsetY;
    for (int j = 0; j < rows; ++j, ++y) {
        const float scanYTop = static_cast<float>(y) + 0.0f;
        const float scanYBottom = static_cast<float>(y) + 1.0f;
        std::erase_if(active, [scanYTop](const ActiveEdge& z) { return z.ey <= scanYTop; });
        for (; next->y0 <= scanYBottom; ++next) {
            if (next->y0 != next->y1) {
                ActiveEdge z = raster::NewActive(*next, offsetX, scanYTop);
                if (j == 0 && offsetY != 0 && z.ey < scanYTop) {
                    // A bit of an edge can round to just above the first row.
                    z.ey = scanYTop;
                }
                active.push_back(z);
            }
        }
        const bool kept = j >= window.firstRow;
        unsigned char* stored =
            kept ? coverage + static_cast<std::size_t>(j - window.firstRow) * columns : nullptr;
        if (active.empty()) {
            if (kept) {
                std::memset(stored, 0, columns);
            }
            continue;
        }
        raster::AddScanlineArea(active, scanline, scanlineFill + 1, width, scanYTop);
        if (kept && wholeRows) {
            raster::AccumulateRow(scanline, scanlineFill, width, stored);
        } else {
            raster::AccumulateRow(scanline, scanlineFill, width, fullRow.data());
            if (kept) {
                std::memcpy(stored, fullRow.data() + window.firstColumn, columns);
            }
        }
        for (ActiveEdge& z : active) {
            z.fx += z.fdx;
        }
    }
}

} // namespace pinewhistle
