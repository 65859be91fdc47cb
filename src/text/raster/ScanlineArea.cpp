// ScanlineArea: the area accumulation of stb_truetype's stbtt__fill_active_edges_new (its second
// rasteriser, stb_truetype 1.26). Every float operation that reaches a pixel is the one
// stb_truetype performs, in its order; the shortcuts only leave out operations whose outcome is
// already known (pixels wholly left or right of an edge).
#include "text/raster/ScanlineArea.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pinewhistle::raster {

namespace {

// Below this magnitude a float edge position is exact to far better than a pixel, so the
// pixels wholly left or right of an edge can be told apart without testing each one.
constexpr float kExactPositionLimit = 1048576.0f;

// A sloped active edge's course through the row from yTop to yBottom: x where it meets the row's
// top and bottom lines (x0, xb), its slopes (dx in x per row, dy in y per column), and where it
// begins and ends inside the row (xTop at sy0, xBottom at sy1).
struct RowCrossing {
    float x0;
    float dx;
    float xb;
    float dy;
    float xTop;
    float xBottom;
    float sy0;
    float sy1;
    float yTop;
    float yBottom;
};

// The area of the part of an edge segment that lies within pixel column x, for a segment that
// does not cross the column's left or right side.
inline void HandleClippedEdge(float* scanline, int x, const ActiveEdge& e, float x0, float y0,
                              float x1, float y1)
{
    if (y0 == y1) {
        return;
    }
    if (y0 > e.ey) {
        return;
    }
    if (y1 < e.sy) {
        return;
    }
    if (y0 < e.sy) {
        x0 += (x1 - x0) * (e.sy - y0) / (y1 - y0);
        y0 = e.sy;
    }
    if (y1 > e.ey) {
        x1 += (x1 - x0) * (e.ey - y1) / (y1 - y0);
        y1 = e.ey;
    }
    const auto left = static_cast<float>(x);
    const auto right = static_cast<float>(x + 1);
    if (x0 <= left && x1 <= left) {
        scanline[x] += e.direction * (y1 - y0);
    } else if (x0 >= right && x1 >= right) {
        // Wholly right of the column: nothing.
    } else {
        scanline[x] += e.direction * (y1 - y0) * (1 - ((x0 - left) + (x1 - left)) / 2);
    }
}

// What HandleClippedEdge adds to a column that lies wholly right of the segment: the segment's
// height within the edge, signed. False when it adds nothing.
bool FullHeightArea(const ActiveEdge& e, float y0, float y1, float& area)
{
    if (y0 == y1 || y0 > e.ey || y1 < e.sy) {
        return false;
    }
    if (y0 < e.sy) {
        y0 = e.sy;
    }
    if (y1 > e.ey) {
        y1 = e.ey;
    }
    area = e.direction * (y1 - y0);
    return true;
}

// The columns of one scanline crossed by an edge whose ends leave the box, column by column as
// stb_truetype does it, by splitting the edge where it crosses each column's sides.
void ClippedColumn(float* scanline, int x, const ActiveEdge& e, const RowCrossing& c)
{
    const float x0 = c.x0;
    const float y0 = c.yTop;
    const auto x1 = static_cast<float>(x);
    const auto x2 = static_cast<float>(x + 1);
    const float x3 = c.xb;
    const float y3 = c.yBottom;
    const float y1 = (static_cast<float>(x) - x0) / c.dx + c.yTop;
    const float y2 = (static_cast<float>(x + 1) - x0) / c.dx + c.yTop;
    if (x0 < x1 && x3 > x2) {
        HandleClippedEdge(scanline, x, e, x0, y0, x1, y1);
        HandleClippedEdge(scanline, x, e, x1, y1, x2, y2);
        HandleClippedEdge(scanline, x, e, x2, y2, x3, y3);
    } else if (x3 < x1 && x0 > x2) {
        HandleClippedEdge(scanline, x, e, x0, y0, x2, y2);
        HandleClippedEdge(scanline, x, e, x2, y2, x1, y1);
        HandleClippedEdge(scanline, x, e, x1, y1, x3, y3);
    } else if ((x0 < x1 && x3 > x1) || (x3 < x1 && x0 > x1)) {
        HandleClippedEdge(scanline, x, e, x0, y0, x1, y1);
        HandleClippedEdge(scanline, x, e, x1, y1, x3, y3);
    } else if ((x0 < x2 && x3 > x2) || (x3 < x2 && x0 > x2)) {
        HandleClippedEdge(scanline, x, e, x0, y0, x2, y2);
        HandleClippedEdge(scanline, x, e, x2, y2, x3, y3);
    } else {
        HandleClippedEdge(scanline, x, e, x0, y0, x3, y3);
    }
}

// An edge that leaves the box on this scanline. Columns more than a pixel left of both of its
// ends get nothing, and columns more than a pixel right of both get the same full-height area
// each, so only the columns in between are split one by one.
void FillClippedEdge(float* scanline, int length, const ActiveEdge& e, const RowCrossing& c)
{
    const float x0 = c.x0;
    const float xb = c.xb;
    int begin = 0;
    int end = length;
    if (std::fabs(x0) < kExactPositionLimit && std::fabs(xb) < kExactPositionLimit) {
        const auto leftmost = static_cast<int>(std::floor(std::min(x0, xb)));
        const auto rightmost = static_cast<int>(std::floor(std::max(x0, xb)));
        begin = std::clamp(leftmost - 1, 0, length);
        end = std::clamp(rightmost + 2, 0, length);
        float area = 0.0f;
        if (end < length && FullHeightArea(e, c.yTop, c.yBottom, area)) {
            for (int x = end; x < length; ++x) {
                scanline[x] += area;
            }
        }
    }
    for (int x = begin; x < end; ++x) {
        ClippedColumn(scanline, x, e, c);
    }
}

float TrapezoidArea(float height, float topWidth, float bottomWidth)
{
    return (topWidth + bottomWidth) / 2.0f * height;
}

// An edge that stays inside the box on this scanline: its area lands in the columns it crosses,
// and its height in the fill buffer right of them.
void FillInsideEdge(float* scanline, float* scanlineFill, const ActiveEdge& e, const RowCrossing& c)
{
    float x0 = c.x0;
    float xb = c.xb;
    float dy = c.dy;
    float xTop = c.xTop;
    float xBottom = c.xBottom;
    float sy0 = c.sy0;
    float sy1 = c.sy1;
    const float yTop = c.yTop;
    const float yBottom = c.yBottom;
    if (static_cast<int>(xTop) == static_cast<int>(xBottom)) {
        const int x = static_cast<int>(xTop);
        const float height = (sy1 - sy0) * e.direction;
        const float right = static_cast<float>(x) + 1.0f;
        scanline[x] += TrapezoidArea(height, right - xTop, right - xBottom);
        scanlineFill[x] += height;
        return;
    }
    if (xTop > xBottom) {
        // Mirrored top to bottom, the signed area is the same.
        sy0 = yBottom - (sy0 - yTop);
        sy1 = yBottom - (sy1 - yTop);
        std::swap(sy0, sy1);
        std::swap(xBottom, xTop);
        dy = -dy;
        std::swap(x0, xb);
    }
    const int x1 = static_cast<int>(xTop);
    const int x2 = static_cast<int>(xBottom);
    float yCrossing = yTop + dy * (static_cast<float>(x1 + 1) - x0);
    float yFinal = yTop + dy * (static_cast<float>(x2) - x0);
    if (yCrossing > yBottom) {
        yCrossing = yBottom;
    }
    const float sign = e.direction;
    float area = sign * (yCrossing - sy0);
    scanline[x1] += area * (static_cast<float>(x1 + 1) - xTop) / 2;
    if (yFinal > yBottom) {
        yFinal = yBottom;
        dy = (yFinal - yCrossing) / static_cast<float>(x2 - (x1 + 1));
    }
    const float step = sign * dy * 1;
    for (int x = x1 + 1; x < x2; ++x) {
        scanline[x] += area + step / 2;
        area += step;
    }
    const float x2Left = static_cast<float>(x2);
    const float x2Right = static_cast<float>(x2) + 1.0f;
    scanline[x2] += area + sign * TrapezoidArea(sy1 - yFinal, x2Right - x2Left, x2Right - xBottom);
    scanlineFill[x2] += sign * (sy1 - sy0);
}

// A vertical edge: its area in the column it stands in and its height in the fill entry right
// of that column; an edge left of the box adds its height to the first fill entry alone.
void FillVerticalEdge(float* scanline, float* scanlineFill, float lengthF, const ActiveEdge& e,
                      float yTop, float yBottom)
{
    const float x0 = e.fx;
    if (x0 < lengthF) {
        if (x0 >= 0) {
            HandleClippedEdge(scanline, static_cast<int>(x0), e, x0, yTop, x0, yBottom);
            HandleClippedEdge(scanlineFill - 1, static_cast<int>(x0) + 1, e, x0, yTop, x0, yBottom);
        } else {
            HandleClippedEdge(scanlineFill - 1, 0, e, x0, yTop, x0, yBottom);
        }
    }
}

RowCrossing CrossingOf(const ActiveEdge& e, float yTop, float yBottom)
{
    RowCrossing c{};
    c.x0 = e.fx;
    c.dx = e.fdx;
    c.xb = c.x0 + c.dx;
    c.dy = e.fdy;
    c.yTop = yTop;
    c.yBottom = yBottom;
    if (e.sy > yTop) {
        c.xTop = c.x0 + c.dx * (e.sy - yTop);
        c.sy0 = e.sy;
    } else {
        c.xTop = c.x0;
        c.sy0 = yTop;
    }
    if (e.ey < yBottom) {
        c.xBottom = c.x0 + c.dx * (e.ey - yTop);
        c.sy1 = e.ey;
    } else {
        c.xBottom = c.xb;
        c.sy1 = yBottom;
    }
    return c;
}

} // namespace

void AddScanlineArea(const std::vector<ActiveEdge>& active, float* scanline, float* scanlineFill,
                     int length, float yTop)
{
    const float yBottom = yTop + 1;
    const auto lengthF = static_cast<float>(length);
    for (auto it = active.rbegin(); it != active.rend(); ++it) {
        const ActiveEdge& e = *it;
        if (e.fdx == 0) {
            FillVerticalEdge(scanline, scanlineFill, lengthF, e, yTop, yBottom);
            continue;
        }
        const RowCrossing c = CrossingOf(e, yTop, yBottom);
        if (c.xTop >= 0 && c.xBottom >= 0 && c.xTop < lengthF && c.xBottom < lengthF) {
            FillInsideEdge(scanline, scanlineFill, e, c);
        } else {
            FillClippedEdge(scanline, length, e, c);
        }
    }
}

} // namespace pinewhistle::raster
