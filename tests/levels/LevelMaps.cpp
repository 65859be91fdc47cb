/*
 * Builds small maps in memory, so that a test can state a level in a few lines without reading a
 * file. The layer and object builders return plain values, which LevelMap takes over and joins to
 * the one tileset that gives the cells' numbers their meaning.
 */
#include "LevelMaps.h"

#include <utility>

using namespace pinewhistle;

MapLayer TileLayer(int width, int height, std::vector<std::uint32_t> cells, int startX, int startY)
{
    MapLayer layer;
    layer.kind = LayerKind::Tiles;
    layer.width = width;
    layer.height = height;
    layer.startX = startX;
    layer.startY = startY;
    for (const std::uint32_t raw : cells) {
        layer.cells.push_back(TileCell{raw});
    }
    return layer;
}

MapLayer ObjectLayer(std::vector<MapObject> objects)
{
    MapLayer layer;
    layer.kind = LayerKind::Objects;
    layer.objects = std::move(objects);
    return layer;
}

MapObject Object(ObjectShape shape, int id, float x, float y, float width, float height,
                 const char* className)
{
    MapObject object;
    object.shape = shape;
    object.id = id;
    object.x = x;
    object.y = y;
    object.width = width;
    object.height = height;
    object.className = className;
    return object;
}

TileMap LevelMap(std::vector<MapLayer> layers)
{
    TileMap map;
    map.source = "level.tmj";
    map.width = 4;
    map.height = 3;
    map.tileWidth = 16;
    map.tileHeight = 16;
    Tileset tiles;
    tiles.image = "tiles.png";
    tiles.tileWidth = 16;
    tiles.tileHeight = 16;
    tiles.tileCount = 3;
    tiles.tiles.resize(3);
    for (int id = 0; id < 3; ++id) {
        tiles.tiles[static_cast<std::size_t>(id)].id = id;
    }
    // Ids count from 0 and cells from 1, so a cell of 2 shows tiles[1] and a cell of 3 shows
    // tiles[2].
    tiles.tiles[1].className = "solid";
    tiles.tiles[2].className = "solid";
    tiles.tiles[2].shapes.push_back(Object(ObjectShape::Rectangle, 1, 0.0f, 8.0f, 16.0f, 8.0f, ""));
    map.tilesets.push_back(std::move(tiles));
    map.layers = std::move(layers);
    return map;
}

MapLayer Ground()
{
    // Cells run row by row, so an index is row * 4 + column: the 3 at index 7 lies at column 3,
    // row 1.
    return TileLayer(4, 3, {0, 0, 0, 0, 1, 0, 0, 3, 2, 2, 2, 2});
}
