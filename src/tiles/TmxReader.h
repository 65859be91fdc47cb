// Tiled's XML formats: a map (.tmx) and an external tileset (.tsx), read with pugixml into the
// engine's TileMap, the same TileMap the JSON reader makes of the same map.
#pragma once

#include "pinewhistle/tiles/TileMap.h"

#include <span>
#include <string>

namespace pinewhistle {

class MapReader;

namespace TmxReader {

// The map's attributes, tilesets (external ones through reader) and layers; reason on failure.
[[nodiscard]] bool ReadMap(MapReader& reader, std::span<const unsigned char> bytes,
                           const std::string& path, TileMap& map, std::string& reason);
// An external tileset's attributes; its firstGid is the map's to set.
[[nodiscard]] bool ReadTileset(MapReader& reader, std::span<const unsigned char> bytes,
                               const std::string& path, Tileset& tileset, std::string& reason);

} // namespace TmxReader

} // namespace pinewhistle
