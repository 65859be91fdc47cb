// Contacts: the separating-axis test on the shapes' convex proxies. The axes are every edge
// normal of either shape and, for a circle, the line from its centre to the other shape's
// nearest corner; the contact is the axis of least overlap.
#include "pinewhistle/collision/Contacts.h"

#include "collision/ConvexProxy.h"

#include <algorithm>
#include <limits>

namespace pinewhistle {

namespace {

// The unit vector from a circle's centre to the other shape's nearest corner; nothing when the
// centre lies on that corner (the other axes then decide).
std::optional<DVec> CircleAxis(const ConvexProxy& circle, const ConvexProxy& other)
{
    const DVec center = circle.points[0];
    DVec nearest = other.points[0];
    for (std::size_t i = 1; i < other.count; ++i) {
        if (Length(other.points[i] - center) < Length(nearest - center)) {
            nearest = other.points[i];
        }
    }
    const DVec toward = nearest - center;
    const double length = Length(toward);
    if (!(length > 0.0)) {
        return std::nullopt;
    }
    return toward * (1.0 / length);
}

class LeastOverlap {
public:
    LeastOverlap(const ConvexProxy& first, const ConvexProxy& second) : a(first), b(second) {}

    // Tries one axis; false once the shapes are found apart along it.
    bool Try(DVec axis)
    {
        ++tried;
        double lowA = 0.0, highA = 0.0, lowB = 0.0, highB = 0.0;
        a.Project(axis, lowA, highA);
        b.Project(axis, lowB, highB);
        const double towardPositive = highA - lowB;
        const double towardNegative = highB - lowA;
        if (!(towardPositive > 0.0) || !(towardNegative > 0.0)) {
            return false;
        }
        const double depth = std::min(towardPositive, towardNegative);
        if (depth < best.depth) {
            best.depth = depth;
            best.normal = towardPositive <= towardNegative ? axis : axis * -1.0;
        }
        return true;
    }
    std::optional<Contact> Result() const
    {
        if (tried == 0) {
            return std::nullopt;
        }
        return Contact{ToF(best.normal), static_cast<float>(best.depth)};
    }

private:
    struct Best {
        DVec normal;
        double depth = std::numeric_limits<double>::infinity();
    };
    const ConvexProxy& a;
    const ConvexProxy& b;
    Best best;
    int tried = 0;
};

bool TryEdges(LeastOverlap& overlap, const ConvexProxy& shape)
{
    for (std::size_t i = 0; i < shape.EdgeCount(); ++i) {
        const std::optional<DVec> normal = shape.EdgeNormal(i);
        if (normal && !overlap.Try(*normal)) {
            return false;
        }
    }
    return true;
}

bool TryCircleAxis(LeastOverlap& overlap, const ConvexProxy& shape, const ConvexProxy& other)
{
    if (shape.count != 1) {
        return true;
    }
    const std::optional<DVec> axis = CircleAxis(shape, other);
    if (axis) {
        return overlap.Try(*axis);
    }
    // Two circles about one centre: they part straight down as well as any other way.
    return other.count != 1 || overlap.Try({0.0, 1.0});
}

} // namespace

std::optional<Contact> FindContact(const Shape& a, const Shape& b)
{
    const std::optional<ConvexProxy> first = ConvexProxy::From(a);
    const std::optional<ConvexProxy> second = ConvexProxy::From(b);
    if (!first || !second) {
        return std::nullopt;
    }
    LeastOverlap overlap(*first, *second);
    if (!TryEdges(overlap, *first) || !TryEdges(overlap, *second) ||
        !TryCircleAxis(overlap, *first, *second) || !TryCircleAxis(overlap, *second, *first)) {
        return std::nullopt;
    }
    return overlap.Result();
}

bool Overlaps(const Shape& a, const Shape& b)
{
    return FindContact(a, b).has_value();
}

bool Contains(const Shape& shape, SDL_FPoint point)
{
    if (!IsFinite(point) || std::holds_alternative<Segment>(shape)) {
        return false;
    }
    // A point is a circle of no radius: inside exactly when the two overlap.
    return Overlaps(shape, Circle{point, 0.0f});
}

SDL_FRect BoundsOf(const Shape& shape)
{
    const std::optional<ConvexProxy> proxy = ConvexProxy::From(shape);
    if (!proxy) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    double lowX = 0.0, highX = 0.0, lowY = 0.0, highY = 0.0;
    proxy->Project({1.0, 0.0}, lowX, highX);
    proxy->Project({0.0, 1.0}, lowY, highY);
    return {static_cast<float>(lowX), static_cast<float>(lowY), static_cast<float>(highX - lowX),
            static_cast<float>(highY - lowY)};
}

} // namespace pinewhistle
