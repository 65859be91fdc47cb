// The checks and derived values the same for a map read from JSON or XML: a tileset's tiles
// cut from its sheet, its animations within it; the map's tilesets in order without overlap,
// every GID within one, and each layer's shown values through its groups.
#pragma once

#include "pinewhistle/tiles/TileMap.h"

#include <string>

namespace pinewhistle::MapFinish {

// Completes a tileset just read: a sheet's every tile (those the file listed keep what it said)
// with its region, checked against the sheet's stated size; each animation frame within it.
[[nodiscard]] bool FinishTileset(Tileset& tileset, std::string& reason);
// Completes a map whose tilesets are finished.
[[nodiscard]] bool FinishMap(TileMap& map, std::string& reason);

} // namespace pinewhistle::MapFinish
