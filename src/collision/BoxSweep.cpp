// BoxSweep: a moving point against the planes of a grown convex solid (Cyrus-Beck clipping),
// and against a grown circle, with the rules that make touching not colliding.
#include "collision/BoxSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace pinewhistle {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Two times this close are one: a box moved exactly diagonally into a corner meets both sides
// at once, though each time was worked out from its own side.
bool SameTime(double a, double b)
{
    return std::abs(a - b) <= 1e-12 * std::max(1.0, std::abs(a));
}

// Whether a plane met at the same time as the chosen one should be reported instead: a side
// that can be reported before one that cannot, then a floor or ceiling before a wall.
bool Preferred(const SweepPlane& candidate, const SweepPlane& chosen)
{
    if (candidate.reportable != chosen.reportable) {
        return candidate.reportable;
    }
    return std::abs(candidate.normal.y) > std::abs(chosen.normal.y);
}

// The convex hull of the points (Andrew's monotone chain), corners in order, none repeated.
std::vector<DVec> Hull(std::vector<DVec> points)
{
    std::sort(points.begin(), points.end(),
              [](DVec a, DVec b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end(),
                             [](DVec a, DVec b) { return a.x == b.x && a.y == b.y; }),
                 points.end());
    if (points.size() < 3) {
        return points;
    }
    std::vector<DVec> hull(2 * points.size());
    std::size_t k = 0;
    const auto add = [&](DVec p, std::size_t floor) {
        while (k >= floor && Cross(hull[k - 1] - hull[k - 2], p - hull[k - 2]) <= 0.0) {
            --k;
        }
        hull[k++] = p;
    };
    for (DVec p : points) {
        add(p, 2);
    }
    const std::size_t lowerSize = k + 1;
    for (std::size_t i = points.size() - 1; i-- > 0;) {
        add(points[i], lowerSize);
    }
    hull.resize(k - 1);
    return hull;
}

// The sides of a hull of 3 or more corners, each normal pointing away from the others.
std::vector<SweepPlane> HullPlanes(const std::vector<DVec>& hull)
{
    std::vector<SweepPlane> planes;
    DVec centre;
    for (DVec p : hull) {
        centre = centre + p * (1.0 / static_cast<double>(hull.size()));
    }
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const DVec a = hull[i];
        const DVec edge = hull[(i + 1) % hull.size()] - a;
        DVec normal = DVec{edge.y, -edge.x} * (1.0 / Length(edge));
        if (Dot(normal, centre - a) > 0.0) {
            normal = normal * -1.0;
        }
        planes.push_back({normal, Dot(normal, a), true});
    }
    return planes;
}

// A flat hull (two corners): both faces of its line and its two ends.
std::vector<SweepPlane> FlatPlanes(DVec a, DVec b)
{
    const DVec along = (b - a) * (1.0 / Length(b - a));
    const DVec normal{along.y, -along.x};
    return {{normal, Dot(normal, a), true},
            {normal * -1.0, -Dot(normal, a), true},
            {along, Dot(along, b), false},
            {along * -1.0, -Dot(along, a), false}};
}

} // namespace

BoxSweep::BoxSweep(DVec boxSize, DVec from, DVec move, double skinDepth)
    : size(boxSize), start(from), motion(move), skin(skinDepth)
{}

std::optional<PointSweep> BoxSweep::Planes(std::span<const SweepPlane> planes,
                                           bool degenerate) const
{
    double enter = -kInfinity;
    double exit = kInfinity;
    const SweepPlane* entered = nullptr;
    for (const SweepPlane& plane : planes) {
        const double distance = plane.offset - Dot(plane.normal, start);
        const double approach = Dot(plane.normal, motion);
        if (approach == 0.0) {
            // Moving along the side: outside it (or on it, touching) is never inside.
            if (distance < 0.0 || (distance == 0.0 && !degenerate)) {
                return std::nullopt;
            }
            continue;
        }
        const double t = distance / approach;
        if (approach > 0.0) {
            exit = std::min(exit, t);
        } else if (entered == nullptr || t > enter) {
            // A later side replaces the chosen one, unless the two are met at once and the
            // chosen one is preferred.
            const bool keepChosen =
                entered != nullptr && SameTime(t, enter) && Preferred(*entered, plane);
            enter = t;
            entered = keepChosen ? entered : &plane;
        } else if (SameTime(t, enter) && Preferred(plane, *entered)) {
            entered = &plane;
        }
    }
    const bool crossed = degenerate ? enter <= exit : enter < exit;
    if (!crossed || !(exit > 0.0) || enter > 1.0) {
        return std::nullopt;
    }
    if (enter < 0.0) {
        return degenerate ? std::nullopt : Inside(planes);
    }
    if (entered == nullptr || !entered->reportable) {
        return std::nullopt;
    }
    return PointSweep{enter, entered->normal, entered->offset};
}

// A start already inside: stopped at once by the side it is least deep behind, if that is
// within the skin and the move goes deeper; otherwise free to leave.
std::optional<PointSweep> BoxSweep::Inside(std::span<const SweepPlane> planes) const
{
    const SweepPlane* nearest = nullptr;
    double depth = kInfinity;
    for (const SweepPlane& plane : planes) {
        const double d = plane.offset - Dot(plane.normal, start);
        if (d < depth) {
            depth = d;
            nearest = &plane;
        }
    }
    if (nearest == nullptr || !nearest->reportable || depth > skin ||
        !(Dot(nearest->normal, motion) < 0.0)) {
        return std::nullopt;
    }
    return PointSweep{0.0, nearest->normal, nearest->offset};
}

std::array<SweepPlane, 4> BoxSweep::RectPlanes(DVec corner, DVec rectSize) const
{
    return PointRectPlanes(corner - size, corner + rectSize);
}

std::optional<PointSweep> BoxSweep::Rect(DVec corner, DVec rectSize) const
{
    const std::array<SweepPlane, 4> planes = RectPlanes(corner, rectSize);
    const bool flat = rectSize.x + size.x == 0.0 || rectSize.y + size.y == 0.0;
    return Planes(planes, flat);
}

std::optional<PointSweep> BoxSweep::Shape(const ConvexProxy& shape) const
{
    if (shape.radius > 0.0) {
        return Circle(shape.points[0], shape.radius);
    }
    return Hull(shape);
}

std::optional<PointSweep> BoxSweep::Hull(const ConvexProxy& shape) const
{
    const DVec corners[] = {{0.0, 0.0}, {size.x, 0.0}, {size.x, size.y}, {0.0, size.y}};
    std::vector<DVec> grown;
    for (std::size_t i = 0; i < shape.count; ++i) {
        for (DVec corner : corners) {
            grown.push_back(shape.points[i] - corner);
        }
    }
    const std::vector<DVec> hull = pinewhistle::Hull(std::move(grown));
    if (hull.size() < 2) {
        return std::nullopt;
    }
    if (hull.size() == 2) {
        const std::vector<SweepPlane> planes = FlatPlanes(hull[0], hull[1]);
        return Planes(planes, true);
    }
    const std::vector<SweepPlane> planes = HullPlanes(hull);
    return Planes(planes, false);
}

// The box meets a circle where its corner meets the circle's centre grown by the box and the
// radius: two crossed rectangles and four circles at the corners of the box-sized core.
std::optional<PointSweep> BoxSweep::Circle(DVec center, double radius) const
{
    const DVec low = center - size;
    const DVec nearest{std::clamp(start.x, low.x, center.x), std::clamp(start.y, low.y, center.y)};
    const double startDistance = Length(start - nearest);
    if (startDistance < radius) {
        if (!(startDistance > 0.0) || radius - startDistance > skin) {
            return std::nullopt;
        }
        const DVec normal = (start - nearest) * (1.0 / startDistance);
        if (!(Dot(normal, motion) < 0.0)) {
            return std::nullopt;
        }
        return PointSweep{0.0, normal, std::nullopt};
    }
    std::optional<PointSweep> best;
    const auto keep = [&best](std::optional<PointSweep> hit) {
        if (hit && (!best || hit->time < best->time)) {
            best = hit;
        }
    };
    const DVec across{radius, 0.0};
    const DVec down{0.0, radius};
    keep(Planes(PointRectPlanes(low - across, center + across), false));
    keep(Planes(PointRectPlanes(low - down, center + down), false));
    for (DVec corner : {low, DVec{center.x, low.y}, center, DVec{low.x, center.y}}) {
        keep(RoundCorner(corner, radius));
    }
    return best;
}

// The corner point meeting a circle about corner; grazing it is not meeting it.
std::optional<PointSweep> BoxSweep::RoundCorner(DVec corner, double radius) const
{
    const DVec from = start - corner;
    const double a = Dot(motion, motion);
    const double b = 2.0 * Dot(from, motion);
    const double c = Dot(from, from) - radius * radius;
    const double discriminant = b * b - 4.0 * a * c;
    if (!(a > 0.0) || !(discriminant > 0.0)) {
        return std::nullopt;
    }
    const double t = (-b - std::sqrt(discriminant)) / (2.0 * a);
    if (t < 0.0 || t > 1.0) {
        return std::nullopt;
    }
    const DVec touching = from + motion * t;
    return PointSweep{t, touching * (1.0 / Length(touching)), std::nullopt};
}

std::array<SweepPlane, 4> BoxSweep::PointRectPlanes(DVec low, DVec high)
{
    return {SweepPlane{{-1.0, 0.0}, -low.x, true}, SweepPlane{{1.0, 0.0}, high.x, true},
            SweepPlane{{0.0, -1.0}, -low.y, true}, SweepPlane{{0.0, 1.0}, high.y, true}};
}

} // namespace pinewhistle
