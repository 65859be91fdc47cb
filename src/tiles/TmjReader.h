// Tiled's JSON formats: a map (.tmj) and an external tileset (.tsj), read with nlohmann-json
// into the engine's TileMap. Every field's type is checked before it is read.
#pragma once

#include "pinewhistle/tiles/TileMap.h"

#include <span>
#include <string>

namespace pinewhistle {

class MapReader;

namespace TmjReader {

// The map's fields, tilesets (external ones through reader) and layers; reason on failure.
[[nodiscard]] bool ReadMap(MapReader& reader, std::span<const unsigned char> bytes,
                           const std::string& path, TileMap& map, std::string& reason);
// An external tileset's fields; its firstGid is the map's to set.
[[nodiscard]] bool ReadTileset(MapReader& reader, std::span<const unsigned char> bytes,
                               const std::string& path, Tileset& tileset, std::string& reason);

} // namespace TmjReader

} // namespace pinewhistle
