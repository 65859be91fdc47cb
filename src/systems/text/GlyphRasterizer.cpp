// GlyphRasterizer: stb_truetype's signed-area scanline rasteriser (its second version), step for
// step: flatten the outline, build and sort the edges, then per scanline add each active edge's
// area into an accumulation buffer and turn the running sums into coverage bytes. Every float
// operation that reaches a pixel is the one stb_truetype performs, in its order; the shortcuts
// below only leave out operations whose outcome is already known.
#include "systems/text/GlyphRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// MSVC never defines __SSE2__, but every x86-64 processor has SSE2. PINEWHISTLE_NO_SIMD leaves
// the portable loops alone in, so a build can show that they give the same bytes.
#if !defined(PINEWHISTLE_NO_SIMD) && (defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64))
#define PINEWHISTLE_SSE2 1
#include <emmintrin.h>
#endif

namespace pinewhistle {

struct GlyphRasterizer::Point {
    float x;
    float y;
};

struct GlyphRasterizer::Edge {
    float x0;
    float y0;
    float x1;
    float y1;
    int invert;
};

struct GlyphRasterizer::ActiveEdge {
    float fx;
    float fdx;
    float fdy;
    float direction;
    float sy;
    float ey;
};

GlyphRasterizer::GlyphRasterizer() = default;
GlyphRasterizer::~GlyphRasterizer() = default;

namespace {

using Point = GlyphRasterizer::Point;
using Edge = GlyphRasterizer::Edge;
using ActiveEdge = GlyphRasterizer::ActiveEdge;

// Curves flatten into a few points each at text sizes; a glyph has a few dozen edges on one
// scanline at most.
constexpr std::size_t kReservedPointsPerVertex = 4;
constexpr std::size_t kReservedActiveEdges = 32;
// stb_truetype stops subdividing a curve at this depth.
constexpr int kMaxCurveDepth = 16;
// Below this magnitude a float edge position is exact to far better than a pixel, so the
// pixels wholly left or right of an edge can be told apart without testing each one.
constexpr float kExactPositionLimit = 1048576.0f;

void TesselateCurve(std::vector<Point>& points, float x0, float y0, float x1, float y1, float x2,
                    float y2, float flatnessSquared, int depth)
{
    const float mx = (x0 + 2 * x1 + x2) / 4;
    const float my = (y0 + 2 * y1 + y2) / 4;
    const float dx = (x0 + x2) / 2 - mx;
    const float dy = (y0 + y2) / 2 - my;
    if (depth > kMaxCurveDepth) {
        return;
    }
    if (dx * dx + dy * dy > flatnessSquared) {
        TesselateCurve(points, x0, y0, (x0 + x1) / 2.0f, (y0 + y1) / 2.0f, mx, my, flatnessSquared,
                       depth + 1);
        TesselateCurve(points, mx, my, (x1 + x2) / 2.0f, (y1 + y2) / 2.0f, x2, y2, flatnessSquared,
                       depth + 1);
    } else {
        points.push_back({x2, y2});
    }
}

void TesselateCubic(std::vector<Point>& points, float x0, float y0, float x1, float y1, float x2,
                    float y2, float x3, float y3, float flatnessSquared, int depth)
{
    const float dx0 = x1 - x0;
    const float dy0 = y1 - y0;
    const float dx1 = x2 - x1;
    const float dy1 = y2 - y1;
    const float dx2 = x3 - x2;
    const float dy2 = y3 - y2;
    const float dx = x3 - x0;
    const float dy = y3 - y0;
    // Single-precision square roots, summed in single precision.
    const float longLength = std::sqrt(dx0 * dx0 + dy0 * dy0) + std::sqrt(dx1 * dx1 + dy1 * dy1) +
                             std::sqrt(dx2 * dx2 + dy2 * dy2);
    const float shortLength = std::sqrt(dx * dx + dy * dy);
    const float curveFlatnessSquared = longLength * longLength - shortLength * shortLength;
    if (depth > kMaxCurveDepth) {
        return;
    }
    if (curveFlatnessSquared > flatnessSquared) {
        const float x01 = (x0 + x1) / 2;
        const float y01 = (y0 + y1) / 2;
        const float x12 = (x1 + x2) / 2;
        const float y12 = (y1 + y2) / 2;
        const float x23 = (x2 + x3) / 2;
        const float y23 = (y2 + y3) / 2;
        const float xa = (x01 + x12) / 2;
        const float ya = (y01 + y12) / 2;
        const float xb = (x12 + x23) / 2;
        const float yb = (y12 + y23) / 2;
        const float mx = (xa + xb) / 2;
        const float my = (ya + yb) / 2;
        TesselateCubic(points, x0, y0, x01, y01, xa, ya, mx, my, flatnessSquared, depth + 1);
        TesselateCubic(points, mx, my, xb, yb, x23, y23, x3, y3, flatnessSquared, depth + 1);
    } else {
        points.push_back({x3, y3});
    }
}

bool Above(const Edge& a, const Edge& b)
{
    return a.y0 < b.y0;
}

// stb_truetype's edge sort, kept exactly: it is not stable, and the order of edges that start
// on the same row decides the order in which their areas are added.
void QuickSortEdges(Edge* p, int n)
{
    while (n > 12) {
        const int m = n >> 1;
        const bool c01 = Above(p[0], p[m]);
        const bool c12 = Above(p[m], p[n - 1]);
        if (c01 != c12) {
            const bool c = Above(p[0], p[n - 1]);
            const int z = (c == c12) ? 0 : n - 1;
            std::swap(p[z], p[m]);
        }
        std::swap(p[0], p[m]);
        int i = 1;
        int j = n - 1;
        for (;;) {
            while (Above(p[i], p[0])) {
                ++i;
            }
            while (Above(p[0], p[j])) {
                --j;
            }
            if (i >= j) {
                break;
            }
            std::swap(p[i], p[j]);
            ++i;
            --j;
        }
        if (j < n - i) {
            QuickSortEdges(p, j);
            p = p + i;
            n = n - i;
        } else {
            QuickSortEdges(p + i, n - i);
            n = j;
        }
    }
}

void InsertionSortEdges(Edge* p, int n)
{
    for (int i = 1; i < n; ++i) {
        const Edge t = p[i];
        int j = i;
        while (j > 0 && Above(t, p[j - 1])) {
            p[j] = p[j - 1];
            --j;
        }
        if (i != j) {
            p[j] = t;
        }
    }
}

ActiveEdge NewActive(const Edge& e, int offsetX, float startPoint)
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
void ClippedColumn(float* scanline, int x, const ActiveEdge& e, float x0, float dx, float xb,
                   float yTop, float yBottom)
{
    const float y0 = yTop;
    const auto x1 = static_cast<float>(x);
    const auto x2 = static_cast<float>(x + 1);
    const float x3 = xb;
    const float y3 = yBottom;
    const float y1 = (static_cast<float>(x) - x0) / dx + yTop;
    const float y2 = (static_cast<float>(x + 1) - x0) / dx + yTop;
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
void FillClippedEdge(float* scanline, int length, const ActiveEdge& e, float x0, float dx, float xb,
                     float yTop, float yBottom)
{
    int begin = 0;
    int end = length;
    if (std::fabs(x0) < kExactPositionLimit && std::fabs(xb) < kExactPositionLimit) {
        const auto leftmost = static_cast<int>(std::floor(std::min(x0, xb)));
        const auto rightmost = static_cast<int>(std::floor(std::max(x0, xb)));
        begin = std::clamp(leftmost - 1, 0, length);
        end = std::clamp(rightmost + 2, 0, length);
        float area = 0.0f;
        if (end < length && FullHeightArea(e, yTop, yBottom, area)) {
            for (int x = end; x < length; ++x) {
                scanline[x] += area;
            }
        }
    }
    for (int x = begin; x < end; ++x) {
        ClippedColumn(scanline, x, e, x0, dx, xb, yTop, yBottom);
    }
}

float TrapezoidArea(float height, float topWidth, float bottomWidth)
{
    return (topWidth + bottomWidth) / 2.0f * height;
}

// An edge that stays inside the box on this scanline: its area lands in the columns it crosses,
// and its height in the fill buffer right of them.
void FillInsideEdge(float* scanline, float* scanlineFill, const ActiveEdge& e, float x0, float xb,
                    float dy, float xTop, float xBottom, float sy0, float sy1, float yTop,
                    float yBottom)
{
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

unsigned char CoverageByte(float area, float sum)
{
    float k = area + sum;
    k = std::fabs(k) * 255 + 0.5f;
    int m = static_cast<int>(k);
    if (m > 255) {
        m = 255;
    }
    return static_cast<unsigned char>(m);
}

#if defined(PINEWHISTLE_SSE2)
// CoverageByte for four pixels that share one running sum, as 32-bit lanes. Only 0..255 and
// the conversion's overflow value, whose low byte is 0 as in the scalar conversion, come out.
__m128i CoverageFour(const float* scanline, __m128 sum)
{
    const __m128 k = _mm_add_ps(_mm_loadu_ps(scanline), sum);
    const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), k);
    const __m128 scaled = _mm_add_ps(_mm_mul_ps(magnitude, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f));
    const __m128i m = _mm_cvttps_epi32(scaled);
    const __m128i maxByte = _mm_set1_epi32(255);
    const __m128i over = _mm_cmpgt_epi32(m, maxByte);
    return _mm_or_si128(_mm_andnot_si128(over, m), _mm_and_si128(over, maxByte));
}

bool AllZero(const float* sixteen)
{
    const __m128 zero = _mm_setzero_ps();
    __m128 nonZero = _mm_cmpneq_ps(_mm_loadu_ps(sixteen), zero);
    for (int at = 4; at < 16; at += 4) {
        nonZero = _mm_or_ps(nonZero, _mm_cmpneq_ps(_mm_loadu_ps(sixteen + at), zero));
    }
    return _mm_movemask_ps(nonZero) == 0;
}

void StoreFour(__m128i coverage, unsigned char* row)
{
    const __m128i words = _mm_packs_epi32(coverage, coverage);
    const int bytes = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
    std::memcpy(row, &bytes, 4);
}

// Four pixels whose fill entries may change the running sum: the sums are taken one after the
// other, as the scalar loop does, and converted together.
void CoverageFourInTurn(const float* scanline, const float* scanlineFill, float& sum,
                        unsigned char* row)
{
    const float sum0 = sum + scanlineFill[0];
    const float sum1 = sum0 + scanlineFill[1];
    const float sum2 = sum1 + scanlineFill[2];
    const float sum3 = sum2 + scanlineFill[3];
    sum = sum3;
    StoreFour(CoverageFour(scanline, _mm_setr_ps(sum0, sum1, sum2, sum3)), row);
}
#endif

} // namespace

std::size_t GlyphRasterizer::HeldBytes() const
{
    return points.capacity() * sizeof(Point) + contourLengths.capacity() * sizeof(int) +
           edges.capacity() * sizeof(Edge) + active.capacity() * sizeof(ActiveEdge) +
           scanlines.capacity() * sizeof(float) + fullRow.capacity();
}

void GlyphRasterizer::Release()
{
    points = {};
    contourLengths = {};
    edges = {};
    active = {};
    scanlines = {};
    fullRow = {};
}

bool GlyphRasterizer::Flatten(const stbtt_vertex* vertices, int vertexCount, float objectFlatness)
{
    const float flatnessSquared = objectFlatness * objectFlatness;
    int contours = 0;
    for (int i = 0; i < vertexCount; ++i) {
        contours += vertices[i].type == STBTT_vmove ? 1 : 0;
    }
    if (contours == 0) {
        return false;
    }
    contourLengths.assign(static_cast<std::size_t>(contours), 0);
    points.clear();
    // Room for the usual number of points at once, rather than growth step by step.
    points.reserve(kReservedPointsPerVertex * static_cast<std::size_t>(vertexCount));
    float x = 0;
    float y = 0;
    int contour = -1;
    std::size_t start = 0;
    for (int i = 0; i < vertexCount; ++i) {
        const stbtt_vertex& v = vertices[i];
        switch (v.type) {
        case STBTT_vmove:
            if (contour >= 0) {
                contourLengths[static_cast<std::size_t>(contour)] =
                    static_cast<int>(points.size() - start);
            }
            ++contour;
            start = points.size();
            x = v.x;
            y = v.y;
            points.push_back({x, y});
            break;
        case STBTT_vline:
            x = v.x;
            y = v.y;
            points.push_back({x, y});
            break;
        case STBTT_vcurve:
            TesselateCurve(points, x, y, v.cx, v.cy, v.x, v.y, flatnessSquared, 0);
            x = v.x;
            y = v.y;
            break;
        case STBTT_vcubic:
            TesselateCubic(points, x, y, v.cx, v.cy, v.cx1, v.cy1, v.x, v.y, flatnessSquared, 0);
            x = v.x;
            y = v.y;
            break;
        default:
            break;
        }
    }
    contourLengths[static_cast<std::size_t>(contour)] = static_cast<int>(points.size() - start);
    return true;
}

void GlyphRasterizer::BuildEdges(float scale)
{
    // The outline's y grows upwards; the bitmap's grows downwards.
    const float yScale = -scale;
    edges.clear();
    // One edge per point at most, and the end marker.
    edges.reserve(points.size() + 1);
    std::size_t first = 0;
    for (const int length : contourLengths) {
        const Point* p = points.data() + first;
        first += static_cast<std::size_t>(length);
        for (int k = 0, j = length - 1; k < length; j = k++) {
            if (p[j].y == p[k].y) {
                continue;
            }
            int a = k;
            int b = j;
            int invert = 0;
            if (p[j].y > p[k].y) {
                invert = 1;
                a = j;
                b = k;
            }
            edges.push_back({p[a].x * scale + 0.0f, p[a].y * yScale + 0.0f, p[b].x * scale + 0.0f,
                             p[b].y * yScale + 0.0f, invert});
        }
    }
    const int count = static_cast<int>(edges.size());
    QuickSortEdges(edges.data(), count);
    InsertionSortEdges(edges.data(), count);
}

void GlyphRasterizer::FillActiveEdges(float* scanline, float* scanlineFill, int length,
                                      float yTop) const
{
    const float yBottom = yTop + 1;
    const auto lengthF = static_cast<float>(length);
    for (auto it = active.rbegin(); it != active.rend(); ++it) {
        const ActiveEdge& e = *it;
        if (e.fdx == 0) {
            const float x0 = e.fx;
            if (x0 < lengthF) {
                if (x0 >= 0) {
                    HandleClippedEdge(scanline, static_cast<int>(x0), e, x0, yTop, x0, yBottom);
                    HandleClippedEdge(scanlineFill - 1, static_cast<int>(x0) + 1, e, x0, yTop, x0,
                                      yBottom);
                } else {
                    HandleClippedEdge(scanlineFill - 1, 0, e, x0, yTop, x0, yBottom);
                }
            }
            continue;
        }
        const float x0 = e.fx;
        const float dx = e.fdx;
        const float xb = x0 + dx;
        const float dy = e.fdy;
        float xTop = 0;
        float xBottom = 0;
        float sy0 = 0;
        float sy1 = 0;
        if (e.sy > yTop) {
            xTop = x0 + dx * (e.sy - yTop);
            sy0 = e.sy;
        } else {
            xTop = x0;
            sy0 = yTop;
        }
        if (e.ey < yBottom) {
            xBottom = x0 + dx * (e.ey - yTop);
            sy1 = e.ey;
        } else {
            xBottom = xb;
            sy1 = yBottom;
        }
        if (xTop >= 0 && xBottom >= 0 && xTop < lengthF && xBottom < lengthF) {
            FillInsideEdge(scanline, scanlineFill, e, x0, xb, dy, xTop, xBottom, sy0, sy1, yTop,
                           yBottom);
        } else {
            FillClippedEdge(scanline, length, e, x0, dx, xb, yTop, yBottom);
        }
    }
}

// Turns the row's areas and running fill into coverage and clears both buffers for the next
// row. Where fill entries are zero the running sum stays what it was (up to the sign of a zero,
// which the absolute value removes), so those pixels are converted sixteen or four at a time.
void GlyphRasterizer::AccumulateRow(float* scanline, float* scanlineFill, int length,
                                    unsigned char* row)
{
    float sum = 0;
    int i = 0;
#if defined(PINEWHISTLE_SSE2)
    const __m128 zero = _mm_setzero_ps();
    for (; i + 16 <= length; i += 16) {
        int changes = 0;
        for (int quad = 0; quad < 4; ++quad) {
            const int at = i + 4 * quad;
            const __m128 fill = _mm_loadu_ps(scanlineFill + at);
            changes |= (_mm_movemask_ps(_mm_cmpneq_ps(fill, zero)) != 0 ? 1 : 0) << quad;
        }
        if (changes == 0 && AllZero(scanline + i)) {
            // Inside or outside the outline, away from its edges: one value for all sixteen.
            const auto byte = static_cast<char>(CoverageByte(0.0f, sum));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_set1_epi8(byte));
        } else if (changes == 0) {
            const __m128 sums = _mm_set1_ps(sum);
            const __m128i low = _mm_packs_epi32(CoverageFour(scanline + i, sums),
                                                CoverageFour(scanline + i + 4, sums));
            const __m128i high = _mm_packs_epi32(CoverageFour(scanline + i + 8, sums),
                                                 CoverageFour(scanline + i + 12, sums));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_packus_epi16(low, high));
        } else {
            for (int quad = 0; quad < 4; ++quad) {
                const int at = i + 4 * quad;
                if ((changes & (1 << quad)) != 0) {
                    CoverageFourInTurn(scanline + at, scanlineFill + at, sum, row + at);
                } else {
                    StoreFour(CoverageFour(scanline + at, _mm_set1_ps(sum)), row + at);
                }
            }
        }
        for (int quad = 0; quad < 4; ++quad) {
            const int at = i + 4 * quad;
            _mm_storeu_ps(scanline + at, zero);
            _mm_storeu_ps(scanlineFill + at, zero);
        }
    }
    for (; i + 4 <= length; i += 4) {
        if (_mm_movemask_ps(_mm_cmpneq_ps(_mm_loadu_ps(scanlineFill + i), zero)) != 0) {
            CoverageFourInTurn(scanline + i, scanlineFill + i, sum, row + i);
        } else {
            StoreFour(CoverageFour(scanline + i, _mm_set1_ps(sum)), row + i);
        }
        _mm_storeu_ps(scanline + i, zero);
        _mm_storeu_ps(scanlineFill + i, zero);
    }
#endif
    for (; i < length; ++i) {
        sum += scanlineFill[i];
        row[i] = CoverageByte(scanline[i], sum);
        scanline[i] = 0;
        scanlineFill[i] = 0;
    }
    scanlineFill[length] = 0;
}

void GlyphRasterizer::Rasterize(const stbtt_vertex* vertices, int vertexCount, float scale,
                                int offsetX, int offsetY, int width, const Window& window,
                                unsigned char* coverage)
{
    const auto columns = static_cast<std::size_t>(window.columns);
    // stb_truetype's curve flatness is 0.35 pixels, taken at the smaller of its two scales.
    if (!Flatten(vertices, vertexCount, 0.35f / scale)) {
        std::memset(coverage, 0, columns * static_cast<std::size_t>(window.rows));
        return;
    }
    const int rows = window.firstRow + window.rows;
    BuildEdges(scale);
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
                ActiveEdge z = NewActive(*next, offsetX, scanYTop);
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
        FillActiveEdges(scanline, scanlineFill + 1, width, scanYTop);
        if (kept && wholeRows) {
            AccumulateRow(scanline, scanlineFill, width, stored);
        } else {
            AccumulateRow(scanline, scanlineFill, width, fullRow.data());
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
