/// @file
/// The plain shapes collision works on, in the game's pixels (y down): rectangles are SDL_FRect
/// ({x, y} the top-left corner, w and h the size), circles, segments and convex polygons
/// (ConvexPolygon), and the contact two overlapping shapes make.
#pragma once

#include "pinewhistle/collision/ConvexPolygon.h"

#include <SDL3/SDL_rect.h>

#include <variant>

namespace pinewhistle {

/// A filled circle.
struct Circle {
    /// The centre.
    SDL_FPoint center{0.0f, 0.0f};
    /// The radius, 0 or more.
    float radius = 0.0f;
};

/// The straight line between two points (a wall, a slope, a one-pixel ledge); it has no area.
struct Segment {
    /// One end.
    SDL_FPoint a{0.0f, 0.0f};
    /// The other end.
    SDL_FPoint b{0.0f, 0.0f};
};

/// Any shape collision works on.
using Shape = std::variant<SDL_FRect, Circle, Segment, ConvexPolygon>;

/// How two shapes A and B overlap: moving B by normal × depth (or A by the opposite) parts them
/// with the least travel.
struct Contact {
    /// A unit vector from A toward B.
    SDL_FPoint normal{0.0f, 0.0f};
    /// How far they overlap along normal, more than 0.
    float depth = 0.0f;
};

} // namespace pinewhistle
