/// @file
/// A Tiled map's solids as static bodies of a PhysicsWorld: the solid tiles as one body of
/// closed chains round each solid region (PhysicsWorld::AddSolidGrid: a few shapes, no seams
/// between tiles), and each solid object as a static body of its own, so that a contact or a
/// ray names the object it met (see MapSolids.h for what each object becomes and what is
/// refused).
#pragma once

#include "pinewhistle/physics/PhysicsTypes.h"
#include "pinewhistle/physics/PhysicsWorld.h"
#include "pinewhistle/tiles/TileMap.h"

#include <string>
#include <vector>

namespace pinewhistle {

/// A static body made for a map object.
struct MapObjectBody {
    /// The object's id (0 for the shapes drawn on a solid tile, which share one body).
    int object = 0;
    /// Its body.
    BodyHandle body;
};

/// The bodies made for a map.
struct MapBodies {
    /// The body of the solid tiles' outlines (the empty handle when the map has no solid tile).
    BodyHandle tiles;
    /// One body for each solid object, in the order CollectSolids gives them, then one for every
    /// tile's shapes.
    std::vector<MapObjectBody> objects;
    /// One line for each thing left out: what CollectSolids refused, and a shape the world
    /// refused (too small or too thin for Box2D).
    std::vector<std::string> refused;
};

/// Adds the map's solid tiles and objects to the world as static bodies whose shapes are made
/// with options (a game's friction, its tag and collision groups).
MapBodies AddMapBodies(PhysicsWorld& world, const TileMap& map, const ShapeOptions& options = {});

} // namespace pinewhistle
