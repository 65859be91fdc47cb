/// @class pinewhistle::MapCollision
/// A CollisionMap filled from a Tiled map: its solid tiles as the grid, its solid objects and
/// the shapes drawn on its solid tiles as static shapes (see MapSolids.h for what each becomes
/// and what is refused). It keeps the grid the CollisionMap collides with, so it stays where it
/// was made (neither copied nor moved); hold it in a std::unique_ptr to pass it round.
#pragma once

#include "pinewhistle/collision/CollisionMap.h"
#include "pinewhistle/levels/MapSolids.h"
#include "pinewhistle/tiles/TileMap.h"

#include <cstddef>
#include <string>
#include <vector>

namespace pinewhistle {

class MapCollision {
public:
    /// Collects the map's solids (CollectSolids, which logs what it leaves out) into a
    /// CollisionMap. The map is not kept.
    explicit MapCollision(const TileMap& map);
    MapCollision(const MapCollision&) = delete;
    MapCollision& operator=(const MapCollision&) = delete;

    /// The collision map: Sweep, MoveAndSlide, Raycast, At, InRect. A game may add shapes of its
    /// own (a moving platform); the map's come first.
    CollisionMap& Collision() { return collision; }
    /// The collision map.
    const CollisionMap& Collision() const { return collision; }
    /// The solid tiles it collides with.
    const SolidCellGrid& Tiles() const { return tiles; }
    /// The id of the map object that the shape of that index (CollisionHit::shape) came from; 0
    /// for a tile's shape and for a shape the game added.
    int ObjectOf(std::size_t shape) const;
    /// One line for each thing of the map left out (as CollectSolids gives them).
    const std::vector<std::string>& Refused() const { return refused; }

private:
    SolidCellGrid tiles;
    CollisionMap collision;
    std::vector<int> objects;
    std::vector<std::string> refused;
};

} // namespace pinewhistle
