// ShapeBuilder: pixels to metres, and the sizes Box2D 2.4 asserts on, refused first.
#include "physics/ShapeBuilder.h"

#include <box2d/b2_common.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace pinewhistle {

namespace {

// Turns positions and sizes given in pixels into Box2D shapes in metres, all divided by the same
// scale. Positions go through Point first, which refuses values that are not finite or lie too far
// out; each builder then tests its own sizes, spacing or area and calls Box2D only once they pass.
// A refusal writes its reason to why and comes back as an empty optional, or as false from Chain.
// Success leaves why alone, so the result tells the outcome, not why.
bool CloserThanSlop(b2Vec2 a, b2Vec2 b)
{
    return b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop;
}

std::string Pixels(float value)
{
    return std::to_string(value);
}

} // namespace

std::optional<b2Vec2> ShapeBuilder::Point(SDL_FPoint pixels, std::string& why) const
{
    // This must come before the range test: NaN compares false with everything and would slip past
    // it.
    if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y)) {
        why = "a point is no finite number";
        return std::nullopt;
    }
    const b2Vec2 metres{pixels.x / scale, pixels.y / scale};
    if (std::abs(metres.x) > kMaxMetres || std::abs(metres.y) > kMaxMetres) {
        why = "a point lies more than a million metres from the origin";
        return std::nullopt;
    }
    return metres;
}

std::optional<b2PolygonShape> ShapeBuilder::Box(float width, float height, SDL_FPoint offset,
                                                float degrees, std::string& why) const
{
    const std::optional<b2Vec2> centre = Point(offset, why);
    if (!centre) {
        return std::nullopt;
    }
    if (!std::isfinite(degrees)) {
        why = "the angle is no finite number";
        return std::nullopt;
    }
    // Narrower than the slop, Box2D's box has no area it can weigh.
    const float least = b2_linearSlop * scale;
    // The negated comparisons also refuse zero and negative sides. With Box2D's usual slop of
    // 0.005 m and 100 pixels to the metre, least is 0.5 pixels.
    if (!std::isfinite(width) || !std::isfinite(height) || !(width > least) || !(height > least) ||
        width / scale > kMaxMetres || height / scale > kMaxMetres) {
        why = "a box of " + Pixels(width) + " x " + Pixels(height) +
              " pixels (each side must be a " + "finite number more than " + Pixels(least) + ")";
        return std::nullopt;
    }
    b2PolygonShape box;
    // SetAsBox takes half sides and radians: at 50 pixels to the metre, 200 x 100 pixels becomes
    // half sides of 2 and 1 metres. The centre is in metres already.
    box.SetAsBox(0.5f * width / scale, 0.5f * height / scale, *centre,
                 degrees * std::numbers::pi_v<float> / 180.0f);
    return box;
}

std::optional<b2CircleShape> ShapeBuilder::Circle(float radius, SDL_FPoint offset,
                                                  std::string& why) const
{
    const std::optional<b2Vec2> centre = Point(offset, why);
    if (!centre) {
        return std::nullopt;
    }
    if (!std::isfinite(radius) || !(radius > 0.0f) || radius / scale > kMaxMetres) {
        why = "a circle of radius " + Pixels(radius) + " (it must be a positive finite number)";
        return std::nullopt;
    }
    b2CircleShape circle;
    circle.m_p = *centre;
    circle.m_radius = radius / scale;
    return circle;
}

std::optional<b2PolygonShape> ShapeBuilder::Polygon(const ConvexPolygon& polygon,
                                                    std::string& why) const
{
    std::vector<b2Vec2> corners;
    for (SDL_FPoint corner : polygon.Points()) {
        const std::optional<b2Vec2> point = Point(corner, why);
        if (!point) {
            return std::nullopt;
        }
        corners.push_back(*point);
    }
    // Box2D welds corners closer than the slop and asserts when fewer than three are left, and
    // asserts again on a polygon of no area.
    double twiceArea = 0.0;
    // Sums the cross products of neighbouring corners, the last paired with the first, which gives
    // twice the signed area: a square of one metre sums to 2 or -2 by its winding. Doubles keep
    // the small differences between large products.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const b2Vec2 a = corners[i];
        const b2Vec2 b = corners[(i + 1) % corners.size()];
        twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
        // Compares all pairs, not just neighbours, because Box2D welds a corner to whichever
        // earlier one it lies near.
        for (std::size_t j = i + 1; j < corners.size(); ++j) {
            if (CloserThanSlop(corners[i], corners[j])) {
                why = "a polygon with corners closer than Box2D tells apart";
                return std::nullopt;
            }
        }
    }
    // Both sides are doubled, so the area itself must exceed the slop squared. Fewer than three
    // corners sum to zero and are refused here too, before Set can assert on them.
    if (std::abs(twiceArea) <= 2.0 * b2_linearSlop * b2_linearSlop) {
        why = "a polygon too thin to have area at this scale";
        return std::nullopt;
    }
    b2PolygonShape shape;
    shape.Set(corners.data(), static_cast<int32>(corners.size()));
    return shape;
}

std::optional<b2EdgeShape> ShapeBuilder::Edge(const Segment& edge, std::string& why) const
{
    const std::optional<b2Vec2> a = Point(edge.a, why);
    // The second point is converted only when the first succeeded, so why keeps the first failure
    // and testing b covers both.
    const std::optional<b2Vec2> b = a ? Point(edge.b, why) : std::nullopt;
    if (!b) {
        return std::nullopt;
    }
    if (CloserThanSlop(*a, *b)) {
        why = "an edge shorter than Box2D tells apart";
        return std::nullopt;
    }
    b2EdgeShape shape;
    shape.SetTwoSided(*a, *b);
    return shape;
}

// Chain is touched only after all checks pass, so a refusal leaves it as it came. It must arrive
// empty, since Box2D asserts when a chain is created twice.
bool ShapeBuilder::Chain(std::span<const SDL_FPoint> points, bool loop, b2ChainShape& chain,
                         std::string& why) const
{
    const std::size_t least = loop ? 3 : 2;
    if (points.size() < least || points.size() > 1u << 20) {
        why = "a chain of " + std::to_string(points.size()) + " points (it needs " +
              std::to_string(least) + " to 1048576)";
        return false;
    }
    std::vector<b2Vec2> vertices;
    for (SDL_FPoint p : points) {
        const std::optional<b2Vec2> point = Point(p, why);
        if (!point) {
            return false;
        }
        // Only neighbours are compared: a chain may pass close to its own earlier points.
        if (!vertices.empty() && CloserThanSlop(vertices.back(), *point)) {
            why = "a chain with two points in a row closer than Box2D tells apart";
            return false;
        }
        vertices.push_back(*point);
    }
    // CreateLoop joins the last point to the first itself, so a repeated first point would make a
    // side of no length.
    if (loop && CloserThanSlop(vertices.back(), vertices.front())) {
        why = "a loop whose last point is on its first";
        return false;
    }
    const auto count = static_cast<int32>(vertices.size());
    if (loop) {
        chain.CreateLoop(vertices.data(), count);
    } else {
        // The ends have no neighbours: the ghost vertices continue each end straight on.
        const b2Vec2 first = vertices.front();
        const b2Vec2 last = vertices.back();
        // Mirrors the second point through the first: from (0,0) and (1,0) the ghost is (-1,0).
        // The minimum of two points makes vertices[1] exist.
        const b2Vec2 before = first + (first - vertices[1]);
        const b2Vec2 after = last + (last - vertices[vertices.size() - 2]);
        chain.CreateChain(vertices.data(), count, before, after);
    }
    return true;
}

} // namespace pinewhistle
