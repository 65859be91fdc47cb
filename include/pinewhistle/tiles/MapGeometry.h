/// @file
/// The small values a map is described in: colours, points and rectangles, comparable so that
/// two readings of a map can be compared whole.
#pragma once

#include <cstdint>

namespace pinewhistle {

/// A colour, straight alpha.
struct MapColor {
    /// Red.
    std::uint8_t r = 0;
    /// Green.
    std::uint8_t g = 0;
    /// Blue.
    std::uint8_t b = 0;
    /// Alpha: 0 transparent, 255 opaque.
    std::uint8_t a = 0;
    /// Whether two colours are the same.
    bool operator==(const MapColor&) const = default;
};

/// Opaque white: no tint.
inline constexpr MapColor kNoTint{255, 255, 255, 255};

/// A point, or an offset, in pixels.
struct MapPoint {
    /// Across.
    float x = 0.0f;
    /// Down.
    float y = 0.0f;
    /// Whether two points are the same.
    bool operator==(const MapPoint&) const = default;
};

/// A rectangle of whole pixels.
struct MapRect {
    /// Left.
    int x = 0;
    /// Top.
    int y = 0;
    /// Width.
    int width = 0;
    /// Height.
    int height = 0;
    /// Whether two rectangles are the same.
    bool operator==(const MapRect&) const = default;
};

/// A rectangle in pixels.
struct MapRectF {
    /// Left.
    float x = 0.0f;
    /// Top.
    float y = 0.0f;
    /// Width.
    float width = 0.0f;
    /// Height.
    float height = 0.0f;
    /// Whether two rectangles are the same.
    bool operator==(const MapRectF&) const = default;
};

} // namespace pinewhistle
