// The glyph rasteriser's middle step: the signed area that each edge crossing a scanline covers
// in each pixel of it, added into the row's area buffer, and the edge's height within the row
// added into the running fill buffer right of the pixels it crosses.
#pragma once

#include "text/raster/EdgeBuilder.h"

#include <vector>

namespace pinewhistle::raster {

// An edge while it crosses the scanlines: x where it enters the current row (relative to the
// box's left side) and its slopes, the sign of its area, and the rows it spans.
struct ActiveEdge {
    float fx;
    float fdx;
    float fdy;
    float direction;
    float sy;
    float ey;
};

// The edge as it enters the row whose top is startPoint, in a box whose left side is offsetX.
// Inline: the driver makes one for every edge of every glyph.
inline ActiveEdge NewActive(const Edge& e, int offsetX, float startPoint)
{
    const float dxdy = (e.x1 - e.x0) / (e.y1 - e.y0);
    ActiveEdge z{};
    z.fdx = dxdy;
    z.fdy = dxdy != 0.0f ? (1.0f / dxdy) : 0.0f;
    z.fx = e.x0 + dxdy * (startPoint - e.y0);
    z.fx -= static_cast<float>(offsetX);
    z.direction = e.invert != 0 ? 1.0f : -1.0f;
    z.sy = e.y0;
    z.ey = e.y1;
    return z;
}

// Adds the areas of the active edges, the back of the list first, for the row whose top is yTop:
// scanline holds length pixels, and scanlineFill points one entry into a buffer of length + 1.
void AddScanlineArea(const std::vector<ActiveEdge>& active, float* scanline, float* scanlineFill,
                     int length, float yTop);

} // namespace pinewhistle::raster
