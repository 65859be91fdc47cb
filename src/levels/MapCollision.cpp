// A collision map filled from a tile map's solids.
#include "pinewhistle/levels/MapCollision.h"

namespace pinewhistle {

MapCollision::MapCollision(const TileMap& map)
{
    MapSolids solids = CollectSolids(map);
    tiles = std::move(solids.tiles);
    refused = std::move(solids.refused);
    collision.SetGrid(&tiles);
    for (const SolidShape& solid : solids.shapes) {
        // CollectSolids gives only finite shapes of some size, which AddShape takes.
        if (collision.AddShape(solid.shape)) {
            objects.push_back(solid.object);
        }
    }
}

int MapCollision::ObjectOf(std::size_t shape) const
{
    return shape < objects.size() ? objects[shape] : 0;
}

} // namespace pinewhistle
