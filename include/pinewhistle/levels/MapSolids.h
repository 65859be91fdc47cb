/// @file
/// What of a Tiled map is solid, in the shapes collision and physics take: the solid tiles as a
/// SolidCellGrid placed where the layer lies, and the solid objects (and the collision shapes
/// drawn on solid tiles) as Shape values in map pixels. MapCollision and MapBodies are built from
/// these; a game with its own idea of what is solid calls the pieces itself.
///
/// An object becomes: a rectangle, an SDL_FRect (a ConvexPolygon when turned); a circular
/// ellipse, a Circle; a convex polygon of up to ConvexPolygon::kMaxPoints corners, a
/// ConvexPolygon; a polyline, one Segment per stretch; a tile object, its rectangle. Refused,
/// with the reason: ellipses that are not circles, concave polygons and polygons of more
/// corners, points, text, and shapes of no size. Layers' parallax is not applied: what collides
/// lies where the layer lies with the camera at the parallax origin.
#pragma once

#include "pinewhistle/collision/Shapes.h"
#include "pinewhistle/collision/SolidCellGrid.h"
#include "pinewhistle/tiles/MapLayer.h"
#include "pinewhistle/tiles/MapObject.h"
#include "pinewhistle/tiles/TileMap.h"

#include <string>
#include <vector>

namespace pinewhistle {

/// An object's collision shapes, or why it has none.
struct ObjectShapes {
    /// The shapes, in map pixels (several for a polyline); empty when refused.
    std::vector<Shape> shapes;
    /// Why the object has no shapes ("an ellipse that is not a circle"); empty when it has.
    std::string refused;
};

/// One solid shape of a map and where it came from.
struct SolidShape {
    /// The shape, in map pixels.
    Shape shape;
    /// The id of the object it came from; 0 for a shape drawn on a solid tile.
    int object = 0;
};

/// Every solid thing of a map.
struct MapSolids {
    /// The solid tiles that fill their cell, of every tile layer that lies on the first solid
    /// one's offset, over those layers' bounding box.
    SolidCellGrid tiles;
    /// The solid objects' shapes, then the shapes of solid tiles that have them, layer by layer.
    std::vector<SolidShape> shapes;
    /// One line for each thing left out: an object refused, a tile layer at another offset.
    std::vector<std::string> refused;
};

/// The shapes of object moved by offset (its layer's shownOffset), turned by its rotation about
/// its position as Tiled turns it.
ObjectShapes ObjectToShapes(const MapObject& object, MapPoint offset = {});

/// The layer's solid tiles (TileMap::IsSolid) as a grid of its cells whose Origin() is where its
/// first cell lies (its start and shownOffset taken into account); empty for a layer that is not
/// a tile layer. Unlike TileMap::SolidCells, which fills a whole cell for every solid tile, a tile
/// with collision shapes of its own is left out unless flipped: its shapes are its solid part,
/// which CollectSolids gives as shapes.
SolidCellGrid SolidTilesOf(const TileMap& map, const MapLayer& layer);

/// Every solid tile, object and tile shape of the map. Each refusal is also logged through SDL's
/// log as one line naming the map file: "Map <file>: <what> left out of collision: <why>".
MapSolids CollectSolids(const TileMap& map);

} // namespace pinewhistle
