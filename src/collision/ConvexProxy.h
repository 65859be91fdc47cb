// Any collision shape as the corners of a convex hull and a radius round it: a rectangle's four
// corners, a polygon's, a segment's two ends, a circle's centre with its radius. The
// separating-axis contact and the box sweeps work on this one form.
#pragma once

#include "collision/GeometryMath.h"
#include "pinewhistle/collision/Shapes.h"

#include <array>
#include <cstddef>
#include <optional>

namespace pinewhistle {

struct ConvexProxy {
    std::array<DVec, ConvexPolygon::kMaxPoints> points{};
    std::size_t count = 0;
    double radius = 0.0;

    // The shape as a proxy, or nothing for a value that is no finite number, a negative radius
    // or a negative rectangle size.
    static std::optional<ConvexProxy> From(const Shape& shape);

    // The least and greatest of the shape's points along axis (a unit vector).
    void Project(DVec axis, double& low, double& high) const;
    // The unit normal of edge i (from point i to the next), or nothing for an edge of no length
    // or a proxy of one point. A proxy of two points has one edge.
    std::optional<DVec> EdgeNormal(std::size_t i) const;
    // The number of edges EdgeNormal may be asked for.
    std::size_t EdgeCount() const { return count < 2 ? 0 : (count == 2 ? 1 : count); }
};

// Whether the shape's values are all usable: what ConvexProxy::From accepts.
bool IsUsable(const Shape& shape);

} // namespace pinewhistle
