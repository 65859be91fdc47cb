// How a box's top-left corner, moving in a straight line, meets one solid: the solid grown by
// the box (their Minkowski difference) is met by the corner as a point. Rectangles, polygons and
// segments grow into convex polygons, met plane by plane; a circle grows into a rounded
// rectangle.
#pragma once

#include "collision/ConvexProxy.h"

#include <array>
#include <optional>
#include <span>

namespace pinewhistle {

// One side of a grown solid: points p with Dot(normal, p) < offset are on its inner side.
// normal is a unit vector pointing out; a side that lies against another solid (between two
// solid cells) may bound a contact but is never reported as one.
struct SweepPlane {
    DVec normal;
    double offset = 0.0;
    bool reportable = true;
};

// When and where the moving point meets a grown solid.
struct PointSweep {
    double time = 0.0;
    DVec normal;
    // Set when the contact lies on a side at exactly Dot(normal, p) == offset, for placing the
    // box on it without rounding into it.
    std::optional<double> offset;
};

class BoxSweep {
public:
    // The box's size and the move of its corner from start by motion.
    BoxSweep(DVec boxSize, DVec start, DVec motion, double skin);

    // The point meeting the convex region the planes bound (flat when degenerate, a grown
    // segment of no area), or nothing.
    std::optional<PointSweep> Planes(std::span<const SweepPlane> planes, bool degenerate) const;
    // The box meeting a rectangle {x, y, w, h}.
    std::optional<PointSweep> Rect(DVec corner, DVec size) const;
    // The box meeting any shape.
    std::optional<PointSweep> Shape(const ConvexProxy& shape) const;

    // The four sides of the rectangle grown by the box.
    std::array<SweepPlane, 4> RectPlanes(DVec corner, DVec size) const;
    // The four sides of the rectangle from low to high.
    static std::array<SweepPlane, 4> PointRectPlanes(DVec low, DVec high);

private:
    std::optional<PointSweep> Circle(DVec center, double radius) const;
    std::optional<PointSweep> RoundCorner(DVec corner, double radius) const;
    std::optional<PointSweep> Hull(const ConvexProxy& shape) const;
    std::optional<PointSweep> Inside(std::span<const SweepPlane> planes) const;

    DVec size;
    DVec start;
    DVec motion;
    double skin;
};

} // namespace pinewhistle
