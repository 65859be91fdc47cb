// A small map whose solids the tests know, built as the readers leave a map: 16 x 16 cells, a
// sheet tileset of a plain tile (GID 1), a solid tile (GID 2) and a solid tile whose shape is its
// lower half (GID 3).
#pragma once

#include "pinewhistle/tiles/TileMap.h"

#include <cstdint>
#include <vector>

// A tile layer of width x height cells (row by row) whose first cell is (startX, startY).
pinewhistle::MapLayer TileLayer(int width, int height, std::vector<std::uint32_t> cells,
                                int startX = 0, int startY = 0);
// An object layer of these objects.
pinewhistle::MapLayer ObjectLayer(std::vector<pinewhistle::MapObject> objects);
// An object of that shape, id and box; solid when the class says so.
pinewhistle::MapObject Object(pinewhistle::ObjectShape shape, int id, float x, float y,
                              float width = 0.0f, float height = 0.0f,
                              const char* className = "solid");
// The map "level.tmj" of the three tiles and these layers.
pinewhistle::TileMap LevelMap(std::vector<pinewhistle::MapLayer> layers);
// The ground the tests stand on: 4 x 3 cells, a plain tile at (0, 1), a half-solid tile at
// (3, 1), a solid row below.
pinewhistle::MapLayer Ground();
