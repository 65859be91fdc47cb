// ConvexProxy: the shapes' corners and radius, and their projections on an axis.
#include "collision/ConvexProxy.h"

#include <algorithm>

namespace pinewhistle {

namespace {

// Corners go in order around the shape, because EdgeNormal takes neighbours in the list as the
// ends of an edge.
struct ProxyOf {
    ConvexProxy operator()(const SDL_FRect& r) const
    {
        ConvexProxy p;
        // Widened before adding, as a float sum can lose the size: 16777216 + 1 stays 16777216 in
        // float.
        p.points = {DVec{r.x, r.y}, DVec{static_cast<double>(r.x) + r.w, r.y},
                    DVec{static_cast<double>(r.x) + r.w, static_cast<double>(r.y) + r.h},
                    DVec{r.x, static_cast<double>(r.y) + r.h}};
        p.count = 4;
        return p;
    }
    ConvexProxy operator()(const Circle& c) const
    {
        ConvexProxy p;
        p.points[0] = ToD(c.center);
        p.count = 1;
        p.radius = c.radius;
        return p;
    }
    ConvexProxy operator()(const Segment& s) const
    {
        ConvexProxy p;
        p.points[0] = ToD(s.a);
        p.points[1] = ToD(s.b);
        p.count = 2;
        return p;
    }
    ConvexProxy operator()(const ConvexPolygon& polygon) const
    {
        ConvexProxy p;
        // Make refuses polygons of more than kMaxPoints corners, and points must have room for
        // that many.
        for (SDL_FPoint corner : polygon.Points()) {
            p.points[p.count++] = ToD(corner);
        }
        return p;
    }
};

// Zero sizes pass on purpose: Contains tests a point as a circle of radius 0.
struct UsableCheck {
    bool operator()(const SDL_FRect& r) const { return IsFinite(r) && r.w >= 0.0f && r.h >= 0.0f; }
    bool operator()(const Circle& c) const
    {
        return IsFinite(c.center) && std::isfinite(c.radius) && c.radius >= 0.0f;
    }
    bool operator()(const Segment& s) const { return IsFinite(s.a) && IsFinite(s.b); }
    // A polygon was checked when it was made.
    bool operator()(const ConvexPolygon&) const { return true; }
};

} // namespace

bool IsUsable(const Shape& shape)
{
    return std::visit(UsableCheck{}, shape);
}

std::optional<ConvexProxy> ConvexProxy::From(const Shape& shape)
{
    if (!IsUsable(shape)) {
        return std::nullopt;
    }
    return std::visit(ProxyOf{}, shape);
}

// Needs at least one point and a unit axis, since the radius is added unscaled: a centre at 5 with
// radius 2 spans 3 to 7.
void ConvexProxy::Project(DVec axis, double& low, double& high) const
{
    low = high = Dot(points[0], axis);
    for (std::size_t i = 1; i < count; ++i) {
        const double d = Dot(points[i], axis);
        low = std::min(low, d);
        high = std::max(high, d);
    }
    low -= radius;
    high += radius;
}

std::optional<DVec> ConvexProxy::EdgeNormal(std::size_t i) const
{
    // The index wraps, so the last corner joins the first. A lone point or two equal corners give
    // a zero edge, which has no normal and must not be divided by. Which side the normal faces
    // depends on the corner order; LeastOverlap picks the sign itself.
    const DVec edge = points[(i + 1) % count] - points[i];
    const double length = Length(edge);
    if (!(length > 0.0)) {
        return std::nullopt;
    }
    return DVec{edge.y / length, -edge.x / length};
}

} // namespace pinewhistle
