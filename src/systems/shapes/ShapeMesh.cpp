// ShapeMesh: vertices and the triangles between them, in the order SDL_RenderGeometry draws.
#include "systems/shapes/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pinewhistle {

namespace {

// How far a chord may stray from the curve it stands for, in pixels.
constexpr float kMaxChordError = 0.25f;
// Floor for the side count, so a small curve still looks round; SegmentsFor also returns it
// outright for tiny radii.
constexpr int kFewestSegments = 8;
// Past a radius of about 53,000 pixels this cap wins and chords stray further than kMaxChordError.
constexpr int kMostSegments = 1024;

// Twice the signed area of triangle o, a, b: the sign tells which way the path turns at a, and 0
// means the three points lie on one line. For (0,0), (1,0), (0,1) it is 1.
float Cross(SDL_FPoint o, SDL_FPoint a, SDL_FPoint b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

} // namespace

// Has to run before anything is added, because AddVertex copies the colour as it stands into each
// vertex.
void ShapeMesh::Start(SDL_Color rgba)
{
    vertices.clear();
    indices.clear();
    color = {static_cast<float>(rgba.r) / 255.0f, static_cast<float>(rgba.g) / 255.0f,
             static_cast<float>(rgba.b) / 255.0f, static_cast<float>(rgba.a) / 255.0f};
}

int ShapeMesh::AddVertex(SDL_FPoint at)
{
    vertices.push_back({at, color, {0.0f, 0.0f}});
    return static_cast<int>(vertices.size()) - 1;
}

void ShapeMesh::AddTriangle(int a, int b, int c)
{
    indices.insert(indices.end(), {a, b, c});
}

// Builds a quad with square ends exactly at a and b. From (0,0) to (10,0) with width 4 the normal
// is (0,2), giving corners (0,2), (10,2), (10,-2), (0,-2).
void ShapeMesh::AddLine(SDL_FPoint a, SDL_FPoint b, float width)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // The negated tests also catch NaN, and a zero length never reaches the division below.
    if (!(length > 0.0f) || !(width > 0.0f)) {
        return;
    }
    // Half the width along the line's normal.
    const float nx = -dy / length * width / 2.0f;
    const float ny = dx / length * width / 2.0f;
    const int first = AddVertex({a.x + nx, a.y + ny});
    AddVertex({b.x + nx, b.y + ny});
    AddVertex({b.x - nx, b.y - ny});
    AddVertex({a.x - nx, a.y - ny});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

// A chord over the angle t of a circle of radius r strays r (1 - cos(t / 2)) from it.
int ShapeMesh::SegmentsFor(float rx, float ry)
{
    // The ellipse is a circle of the larger radius squeezed along one axis, so its chords stray no
    // further than that circle's.
    const float radius = std::max(rx, ry);
    // For radii under half the allowed error the acos argument would drop below -1.
    if (!(radius > kMaxChordError)) {
        return kFewestSegments;
    }
    // Solves the chord formula for t: radius 100 gives about 0.1414 radians, so 44.4 sides,
    // rounded up to 45.
    const float angle = 2.0f * std::acos(1.0f - kMaxChordError / radius);
    const float segments = std::ceil(2.0f * std::numbers::pi_v<float> / angle);
    // Clamped while still a float: a huge radius makes the angle 0 and the count infinite, which
    // must not reach the int cast.
    return static_cast<int>(std::clamp(segments, static_cast<float>(kFewestSegments),
                                       static_cast<float>(kMostSegments)));
}

SDL_FPoint ShapeMesh::OnUnitCircle(int segment, int segments)
{
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) /
                        static_cast<float>(segments);
    return {std::cos(angle), std::sin(angle)};
}

SDL_FPoint ShapeMesh::OnEllipse(SDL_FPoint center, float rx, float ry, SDL_FPoint direction)
{
    return {center.x + rx * direction.x, center.y + ry * direction.y};
}

void ShapeMesh::AddEllipse(SDL_FPoint center, float rx, float ry)
{
    if (!(rx > 0.0f) || !(ry > 0.0f)) {
        return;
    }
    const int segments = SegmentsFor(rx, ry);
    const int hub = AddVertex(center);
    for (int segment = 0; segment < segments; ++segment) {
        AddVertex(OnEllipse(center, rx, ry, OnUnitCircle(segment, segments)));
    }
    for (int segment = 0; segment < segments; ++segment) {
        // The modulo joins the last rim vertex to the first: with 8 segments the last triangle is
        // hub, hub + 8, hub + 1.
        AddTriangle(hub, hub + 1 + segment, hub + 1 + (segment + 1) % segments);
    }
}

void ShapeMesh::AddEllipseOutline(SDL_FPoint center, float rx, float ry, float thickness)
{
    if (!(rx > 0.0f) || !(ry > 0.0f) || !(thickness > 0.0f)) {
        return;
    }
    // An inner radius would reach zero or less, so the ring becomes a filled ellipse.
    if (thickness >= std::min(rx, ry)) {
        AddEllipse(center, rx, ry);
        return;
    }
    const int segments = SegmentsFor(rx, ry);
    const int first = static_cast<int>(vertices.size());
    for (int segment = 0; segment < segments; ++segment) {
        // The outer and inner vertex share a direction: its cosine and sine are taken once.
        const SDL_FPoint direction = OnUnitCircle(segment, segments);
        AddVertex(OnEllipse(center, rx, ry, direction));
        AddVertex(OnEllipse(center, rx - thickness, ry - thickness, direction));
    }
    for (int segment = 0; segment < segments; ++segment) {
        // Outer vertices sit at even distances from first, each followed by its inner one.
        const int outer = first + 2 * segment;
        const int nextOuter = first + 2 * ((segment + 1) % segments);
        AddTriangle(outer, nextOuter, outer + 1);
        AddTriangle(outer + 1, nextOuter, nextOuter + 1);
    }
}

// Convex: every turn along the outline goes the same way, at least one of them a real turn,
// and the outline goes round once (a star's turns all agree too, but it winds twice).
bool ShapeMesh::IsConvex(std::span<const SDL_FPoint> points)
{
    const std::size_t count = points.size();
    if (count < 3) {
        return false;
    }
    int sign = 0;
    float winding = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const SDL_FPoint o = points[i];
        const SDL_FPoint a = points[(i + 1) % count];
        const SDL_FPoint b = points[(i + 2) % count];
        const float turn = Cross(o, a, b);
        // A NaN turn would otherwise be counted as a negative one.
        if (!std::isfinite(turn)) {
            return false;
        }
        // Points on a straight edge turn by 0 and are accepted without fixing the sign.
        if (turn != 0.0f) {
            const int turnSign = turn > 0.0f ? 1 : -1;
            if (sign != 0 && turnSign != sign) {
                return false;
            }
            sign = turnSign;
        }
        const float before = std::atan2(a.y - o.y, a.x - o.x);
        const float after = std::atan2(b.y - a.y, b.x - a.x);
        float change = after - before;
        while (change > std::numbers::pi_v<float>) {
            change -= 2.0f * std::numbers::pi_v<float>;
        }
        while (change < -std::numbers::pi_v<float>) {
            change += 2.0f * std::numbers::pi_v<float>;
        }
        winding += change;
    }
    // One trip round sums to 2 pi and a five-pointed star to 4 pi; 3 pi separates them despite
    // rounding.
    return sign != 0 && std::abs(winding) < 3.0f * std::numbers::pi_v<float>;
}

bool ShapeMesh::AddConvexPolygon(std::span<const SDL_FPoint> points)
{
    // Checked before any vertex is added, so a refusal leaves the mesh unchanged.
    if (!IsConvex(points)) {
        return false;
    }
    const int first = static_cast<int>(vertices.size());
    for (const SDL_FPoint point : points) {
        AddVertex(point);
    }
    // A fan from the first corner, n - 2 triangles for n points; it stays inside the outline only
    // because the outline is convex.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        AddTriangle(first, first + i, first + i + 1);
    }
    return true;
}

} // namespace pinewhistle
