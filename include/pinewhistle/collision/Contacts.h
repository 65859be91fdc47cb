/// @file
/// Overlap and contact tests between two shapes, pure arithmetic. Touching is not overlapping:
/// shapes whose edges meet, with no area in common, do not overlap and make no contact (a
/// segment overlaps what it crosses). A shape with a value that is no finite number, or a
/// circle with a negative radius, overlaps nothing.
#pragma once

#include "pinewhistle/collision/Shapes.h"

#include <optional>

namespace pinewhistle {

/// How A and B overlap, or nothing when they do not. Contact::normal points from A to B; a
/// rectangle's or polygon's is one of its sides' (or the other's), two circles' is along their
/// centres (straight down for two at one place).
std::optional<Contact> FindContact(const Shape& a, const Shape& b);
/// Whether A and B overlap: FindContact(a, b) has a value.
bool Overlaps(const Shape& a, const Shape& b);
/// Whether the point is strictly inside the shape (never inside a segment).
bool Contains(const Shape& shape, SDL_FPoint point);
/// The smallest rectangle holding the shape.
SDL_FRect BoundsOf(const Shape& shape);

} // namespace pinewhistle
