// A map's tile pictures: each tileset's sheet read and decoded once and cut into its tiles, or
// each collection picture read, and every tile registered in the picture registry, where it
// shares the texture pages (with their gutters) with every other picture.
#pragma once

#include "pinewhistle/graphics/images/ImageManager.h"
#include "pinewhistle/tiles/TileMap.h"

#include <string>
#include <vector>

namespace pinewhistle::TilePictures {

// Registers every tile of map under prefix followed by its GID and sets each tile's picture;
// the names registered are added to names, also on failure (the caller unloads them). False,
// with reason, when a picture cannot be read or decoded or is smaller than its tiles.
[[nodiscard]] bool Register(ImageManager& images, TileMap& map, const std::string& prefix,
                            std::vector<std::string>& names, std::string& reason);

} // namespace pinewhistle::TilePictures
