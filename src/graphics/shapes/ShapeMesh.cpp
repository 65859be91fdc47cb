// ShapeMesh: vertices and the triangles between them, in the order SDL_RenderGeometry draws.
#include "graphics/shapes/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace pinewhistle {

namespace {

// How far a chord may stray from the curve it stands for, in pixels.
constexpr float kMaxChordError = 0.25f;
constexpr int kFewestSegments = 8;
constexpr int kMostSegments = 1024;

// In doubles: the products of float differences are exact there.
double Cross(SDL_FPoint o, SDL_FPoint a, SDL_FPoint b)
{
    return (double{a.x} - o.x) * (double{b.y} - o.y) - (double{a.y} - o.y) * (double{b.x} - o.x);
}

// How large a turn the rounding of three float corners can fake: a few units in the last place
// of the largest coordinate, times the two edges' lengths.
double TurnTolerance(SDL_FPoint o, SDL_FPoint a, SDL_FPoint b)
{
    constexpr double kUnitsInLastPlace = 4.0;
    const double largest =
        std::max({std::abs(double{o.x}), std::abs(double{o.y}), std::abs(double{a.x}),
                  std::abs(double{a.y}), std::abs(double{b.x}), std::abs(double{b.y})});
    const double edges = std::hypot(double{a.x} - o.x, double{a.y} - o.y) +
                         std::hypot(double{b.x} - a.x, double{b.y} - a.y);
    return kUnitsInLastPlace * largest * std::numeric_limits<float>::epsilon() * edges;
}

} // namespace

void ShapeMesh::Start(SDL_Color rgba)
{
    vertices.clear();
    indices.clear();
    color = {static_cast<float>(rgba.r) / 255.0f, static_cast<float>(rgba.g) / 255.0f,
             static_cast<float>(rgba.b) / 255.0f, static_cast<float>(rgba.a) / 255.0f};
}

void ShapeMesh::Place(float degrees, SDL_FPoint at)
{
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const auto c = static_cast<float>(std::cos(radians));
    const auto s = static_cast<float>(std::sin(radians));
    for (SDL_Vertex& vertex : vertices) {
        const SDL_FPoint p = vertex.position;
        vertex.position = {p.x * c - p.y * s + at.x, p.x * s + p.y * c + at.y};
    }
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

void ShapeMesh::AddLine(SDL_FPoint a, SDL_FPoint b, float width)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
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
    const float radius = std::max(rx, ry);
    if (!(radius > kMaxChordError)) {
        return kFewestSegments;
    }
    const float angle = 2.0f * std::acos(1.0f - kMaxChordError / radius);
    const float segments = std::ceil(2.0f * std::numbers::pi_v<float> / angle);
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
        AddTriangle(hub, hub + 1 + segment, hub + 1 + (segment + 1) % segments);
    }
}

void ShapeMesh::AddEllipseOutline(SDL_FPoint center, float rx, float ry, float thickness)
{
    if (!(rx > 0.0f) || !(ry > 0.0f) || !(thickness > 0.0f)) {
        return;
    }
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
        const int outer = first + 2 * segment;
        const int nextOuter = first + 2 * ((segment + 1) % segments);
        AddTriangle(outer, nextOuter, outer + 1);
        AddTriangle(outer + 1, nextOuter, nextOuter + 1);
    }
}

// Convex: the outline encloses an area, every turn along it goes the way round the area goes,
// and it goes round once (a star's turns all agree too, but it winds twice). A turn within the
// rounding of float corners counts as straight: the corners of a dense regular polygon,
// rounded to floats, turn both ways by that much, and its real turns are smaller still.
bool ShapeMesh::IsConvex(std::span<const SDL_FPoint> points)
{
    const std::size_t count = points.size();
    if (count < 3) {
        return false;
    }
    double twiceArea = 0.0;
    double rounding = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const SDL_FPoint a = points[i];
        const SDL_FPoint b = points[(i + 1) % count];
        twiceArea += double{a.x} * b.y - double{b.x} * a.y;
        rounding += TurnTolerance(a, a, b);
    }
    if (!std::isfinite(twiceArea) || std::abs(twiceArea) <= rounding) {
        return false;
    }
    const double sign = twiceArea > 0.0 ? 1.0 : -1.0;
    double winding = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const SDL_FPoint o = points[i];
        const SDL_FPoint a = points[(i + 1) % count];
        const SDL_FPoint b = points[(i + 2) % count];
        if (sign * Cross(o, a, b) < -TurnTolerance(o, a, b)) {
            return false;
        }
        const double before = std::atan2(double{a.y} - o.y, double{a.x} - o.x);
        const double after = std::atan2(double{b.y} - a.y, double{b.x} - a.x);
        winding += std::remainder(after - before, 2.0 * std::numbers::pi);
    }
    return std::abs(winding) < 3.0 * std::numbers::pi;
}

bool ShapeMesh::AddConvexPolygon(std::span<const SDL_FPoint> points)
{
    if (!IsConvex(points)) {
        return false;
    }
    const int first = static_cast<int>(vertices.size());
    for (const SDL_FPoint point : points) {
        AddVertex(point);
    }
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        AddTriangle(first, first + i, first + i + 1);
    }
    return true;
}

} // namespace pinewhistle
