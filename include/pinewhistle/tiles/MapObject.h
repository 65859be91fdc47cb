/// @file
/// An object of a Tiled object layer (or a collision shape on a tile): a rectangle, an ellipse, a
/// point, a polygon, a polyline, a tile or a text, placed in map pixels.
#pragma once

#include "pinewhistle/tiles/MapGeometry.h"
#include "pinewhistle/tiles/MapProperties.h"
#include "pinewhistle/tiles/TileCell.h"

#include <string>
#include <vector>

namespace pinewhistle {

/// What an object's shape is.
enum class ObjectShape {
    /// x, y, width, height; the top-left corner at (x, y).
    Rectangle,
    /// The ellipse inside the rectangle x, y, width, height.
    Ellipse,
    /// The point (x, y).
    Point,
    /// A closed outline: points relative to (x, y).
    Polygon,
    /// An open line through points relative to (x, y).
    Polyline,
    /// A tile drawn in the rectangle; (x, y) is its bottom-left corner, as in Tiled.
    Tile,
    /// Text in the rectangle x, y, width, height.
    Text,
};

/// A text object's text and how Tiled shows it.
struct MapText {
    /// The text, UTF-8.
    std::string text;
    /// The font family named, or empty (Tiled's default, "sans-serif").
    std::string fontFamily;
    /// The font's size in pixels.
    int pixelSize = 16;
    /// Whether lines wrap at the object's width.
    bool wrap = false;
    /// Its colour.
    MapColor color{0, 0, 0, 255};
    /// Bold.
    bool bold = false;
    /// Italic.
    bool italic = false;
    /// Underlined.
    bool underline = false;
    /// Struck out.
    bool strikeout = false;
    /// Kerned.
    bool kerning = true;
    /// "left", "center", "right" or "justify".
    std::string horizontalAlign = "left";
    /// "top", "center" or "bottom".
    std::string verticalAlign = "top";

    /// Whether two texts are alike.
    bool operator==(const MapText&) const = default;
};

/// One object.
struct MapObject {
    /// Its id, unique on the map (0 for a tile's collision shapes that have none).
    int id = 0;
    /// Its name.
    std::string name;
    /// Its class (Tiled's "type" before 1.9).
    std::string className;
    /// What its shape is.
    ObjectShape shape = ObjectShape::Rectangle;
    /// Its position in map pixels (see ObjectShape for which corner).
    float x = 0.0f;
    /// Its position's y.
    float y = 0.0f;
    /// Its size in pixels (0 for points, polygons and polylines).
    float width = 0.0f;
    /// Its height.
    float height = 0.0f;
    /// Degrees clockwise about (x, y).
    float rotation = 0.0f;
    /// Whether it is shown.
    bool visible = true;
    /// A tile object's tile, with its flips.
    TileCell tile;
    /// A polygon's or polyline's points, relative to (x, y).
    std::vector<MapPoint> points;
    /// A text object's text.
    MapText text;
    /// Its custom properties.
    Properties properties;

    /// Whether two objects are alike.
    bool operator==(const MapObject&) const = default;
};

} // namespace pinewhistle
