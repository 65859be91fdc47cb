/// @class pinewhistle::ConvexPolygon
/// A convex polygon of 3 to kMaxPoints corners, checked once when it is made: the corners are
/// finite, in order round it (either way), no three in a row on one line, and convex. What a
/// collision test is given is therefore always a shape it can work on.
#pragma once

#include <SDL3/SDL_rect.h>

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace pinewhistle {

class ConvexPolygon {
public:
    /// The most corners a polygon may have (Box2D's limit, so that every polygon is also a
    /// physics shape).
    static constexpr std::size_t kMaxPoints = 8;

    /// The polygon of these corners, or nothing for fewer than 3 or more than kMaxPoints, a
    /// corner that is no finite number, two corners at one place, three in a row on one line,
    /// or a shape that is not convex.
    static std::optional<ConvexPolygon> Make(std::span<const SDL_FPoint> corners);
    /// The rectangle's four corners; nothing for one without area or with a value that is no
    /// finite number.
    static std::optional<ConvexPolygon> FromRect(const SDL_FRect& rect);

    /// The corners, in the order given.
    std::span<const SDL_FPoint> Points() const { return points; }
    /// The smallest rectangle holding the polygon.
    SDL_FRect Bounds() const;

private:
    explicit ConvexPolygon(std::vector<SDL_FPoint> corners) : points(std::move(corners)) {}

    std::vector<SDL_FPoint> points;
};

} // namespace pinewhistle
