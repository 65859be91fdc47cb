// EdgeBuilder: stb_truetype's stbtt_FlattenCurves and stbtt__rasterize's edge setup and sort
// (stb_truetype 1.26), step for step, into vectors kept from glyph to glyph.
#include "text/raster/EdgeBuilder.h"

#include <cmath>
#include <utility>

namespace pinewhistle::raster {

namespace {

// Curves flatten into a few points each at text sizes.
constexpr std::size_t kReservedPointsPerVertex = 4;
// stb_truetype stops subdividing a curve at this depth.
constexpr int kMaxCurveDepth = 16;

// Appends a quadratic curve's points except its start, which the caller has already added. (mx,
// my) is the curve's own middle and (dx, dy) its distance from the chord's middle. For (0,0),
// (10,20), (20,0) the middles are (10,10) and (10,0), so the squared distance is 100. Each split
// quarters the distance: 6.25 after one, about 0.39 after two, so a limit of 1 gives four points.
void TesselateCurve(std::vector<Point>& points, float x0, float y0, float x1, float y1, float x2,
                    float y2, float flatnessSquared, int depth)
{
    const float mx = (x0 + 2 * x1 + x2) / 4;
    const float my = (y0 + 2 * y1 + y2) / 4;
    const float dx = (x0 + x2) / 2 - mx;
    const float dy = (y0 + y2) / 2 - my;
    // Bounds the recursion. A call past the limit adds no point, not even its end.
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

// The cubic's test compares the length of its control polygon with its chord, both squared. They
// agree when the control points lie in order along the chord. For (0,0), (0,3), (4,3), (4,0) the
// lengths are 10 and 4, so the measure is 100 - 16 = 84.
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
        // Repeated midpoints split the cubic at its middle (mx, my), which ends the first half and
        // starts the second.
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

// Strict, so edges with equal y0 are not above each other; the scans in QuickSortEdges rely on
// this to stop at the pivot's equals.
bool Above(const Edge& a, const Edge& b)
{
    return a.y0 < b.y0;
}

// stb_truetype's edge sort, kept exactly: it is not stable, and the order of edges that start
// on the same row decides the order in which their areas are added.
void QuickSortEdges(Edge* p, int n)
{
    // Runs of 12 or fewer are left as they are for InsertionSortEdges.
    while (n > 12) {
        const int m = n >> 1;
        const bool c01 = Above(p[0], p[m]);
        const bool c12 = Above(p[m], p[n - 1]);
        // Picks the median of first, middle and last as pivot. With y0 of 1, 5 and 3, c01 and c
        // differ from c12, so z is n - 1 and the 3 is chosen.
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
        // Recursing into the smaller side and looping on the larger keeps the stack depth
        // logarithmic.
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

// Finishes the order QuickSortEdges leaves incomplete, so it must run over the whole array. Edges
// with equal y0 keep the order they arrive in.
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

} // namespace

// The vertices are in unscaled font units, so the pixel tolerance is divided by scale: at 0.02 it
// is 17.5 units. On false, edges has not been rebuilt and must not be read as this glyph's.
bool EdgeBuilder::Build(const stbtt_vertex* vertices, int vertexCount, float scale)
{
    // stb_truetype's curve flatness is 0.35 pixels, taken at the smaller of its two scales.
    if (!Flatten(vertices, vertexCount, 0.35f / scale)) {
        return false;
    }
    BuildEdges(scale);
    return true;
}

std::size_t EdgeBuilder::HeldBytes() const
{
    return points.capacity() * sizeof(Point) + contourLengths.capacity() * sizeof(int) +
           edges.capacity() * sizeof(Edge);
}

void EdgeBuilder::Release()
{
    points = {};
    contourLengths = {};
    edges = {};
}

bool EdgeBuilder::Flatten(const stbtt_vertex* vertices, int vertexCount, float objectFlatness)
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
            // A contour's length is known only when the next one starts; the last is written after
            // the loop. The outline must begin with a move, or BuildEdges' running offsets would
            // not match the points.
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

void EdgeBuilder::BuildEdges(float scale)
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
        // j trails k by one and starts at the last point, which closes the contour: three points
        // give the pairs (2,0), (0,1) and (1,2).
        for (int k = 0, j = length - 1; k < length; j = k++) {
            // A horizontal edge spans no height. This also drops the lone pair of a one-point
            // contour.
            if (p[j].y == p[k].y) {
                continue;
            }
            int a = k;
            int b = j;
            int invert = 0;
            // a must be the upper end in the bitmap, hence the larger outline y, because Above
            // sorts by y0. invert keeps the direction this loses: 1 when the contour runs
            // downwards from j to k.
            if (p[j].y > p[k].y) {
                invert = 1;
                a = j;
                b = k;
            }
            // An outline y of 0 times the negative yScale is negative zero; adding 0.0f makes it
            // positive.
            edges.push_back({p[a].x * scale + 0.0f, p[a].y * yScale + 0.0f, p[b].x * scale + 0.0f,
                             p[b].y * yScale + 0.0f, invert});
        }
    }
    const int count = static_cast<int>(edges.size());
    QuickSortEdges(edges.data(), count);
    InsertionSortEdges(edges.data(), count);
}

} // namespace pinewhistle::raster
