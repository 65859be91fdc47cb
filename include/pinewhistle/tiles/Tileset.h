/// @file
/// A tileset of a Tiled map: tiles cut from one picture (a sheet, with a margin round it and
/// spacing between tiles) or a collection of pictures, one a tile; each tile may carry a class,
/// properties, an animation and collision shapes.
#pragma once

#include "pinewhistle/graphics/images/ImageHandle.h"
#include "pinewhistle/tiles/MapGeometry.h"
#include "pinewhistle/tiles/MapObject.h"
#include "pinewhistle/tiles/MapProperties.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pinewhistle {

/// One frame of an animated tile.
struct TileFrame {
    /// The tile shown, a local id in the same tileset.
    int tileId = 0;
    /// How long it is shown, in milliseconds (at least 1).
    int durationMs = 0;

    /// Whether two frames are alike.
    bool operator==(const TileFrame&) const = default;
};

/// One tile of a tileset.
struct TileInfo {
    /// Its id in the tileset (its GID less the tileset's first GID).
    int id = 0;
    /// Its class (Tiled's "type" before 1.9).
    std::string className;
    /// Its custom properties.
    Properties properties;
    /// Its animation, empty for a still tile.
    std::vector<TileFrame> animation;
    /// The shapes drawn on it in Tiled's collision editor, in tile pixels from its top-left (a
    /// tile stands on its cell's bottom-left corner: one taller than a cell reaches above it).
    std::vector<MapObject> shapes;
    /// Where it is on its picture, in the picture's pixels.
    MapRect region;
    /// An image collection's picture of the tile, resolved as the engine opens it; empty on a
    /// sheet's tiles.
    std::string image;
    /// The tile's picture, on the shared pages, once TileMapManager has loaded the map (empty
    /// when only read).
    ImageHandle picture;

    /// Whether two tiles are alike (and their pictures the same handle).
    bool operator==(const TileInfo&) const = default;
};

/// A tileset as the map uses it.
struct Tileset {
    /// The GID of its first tile.
    std::uint32_t firstGid = 1;
    /// Its name.
    std::string name;
    /// Its class.
    std::string className;
    /// The external file it was read from (.tsj or .tsx) as the engine opens it, or empty for a
    /// tileset written inside the map.
    std::string source;
    /// The sheet picture's path as the engine opens it; empty for an image collection.
    std::string image;
    /// The sheet's size in pixels, as the file states it (0 when unstated).
    int imageWidth = 0;
    /// The sheet's height in pixels.
    int imageHeight = 0;
    /// A tile's size in pixels (a collection's largest).
    int tileWidth = 0;
    /// A tile's height in pixels.
    int tileHeight = 0;
    /// Pixels round the sheet's tiles.
    int margin = 0;
    /// Pixels between the sheet's tiles.
    int spacing = 0;
    /// Tiles a row of the sheet.
    int columns = 0;
    /// How many tiles it holds.
    int tileCount = 0;
    /// Where its tiles are drawn from their cell's bottom-left corner, in pixels.
    MapPoint tileOffset;
    /// Its custom properties.
    Properties properties;
    /// Every tile of a sheet (index = id), or a collection's tiles in the order of their ids.
    std::vector<TileInfo> tiles;

    /// The tile of the local id, or null when it has none.
    const TileInfo* FindTile(int id) const;
    /// One past the largest local id: its GIDs are firstGid to firstGid + IdLimit() - 1.
    int IdLimit() const;
    /// Whether two tilesets are alike.
    bool operator==(const Tileset&) const = default;
};

} // namespace pinewhistle
