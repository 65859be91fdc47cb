/// @class pinewhistle::TileMap
/// A map from the Tiled editor as the engine read it, from a .tmj (JSON) or .tmx (XML) file: the
/// same map in either format reads the same. Pure data with lookups: TileMapManager loads it
/// (and its tiles' pictures), TileMapView draws it, and collision and physics read its solid
/// tiles and objects through the queries below.
///
/// Orthogonal maps only: isometric, staggered and hexagonal maps are refused when read.
/// Positions are in map pixels, (0, 0) the map's top-left corner, y down; a cell (x, y) of a
/// tile layer covers x × tileWidth to (x + 1) × tileWidth across, moved by its layer's
/// shownOffset.
///
/// What is solid, for collision and physics: a tile whose class is "solid" or whose bool
/// property "solid" is true; every tile of a layer whose class is "solid" or whose bool
/// property "solid" is true (a group's counts for the layers in it); an object whose bool
/// property "solid" says so, or else whose class is "solid", or else whose tile (a tile object)
/// or layer is solid. A solid tile's shapes (TileInfo::shapes, drawn in Tiled's collision
/// editor) say where in its cell it is solid; a tile without shapes is solid in its whole cell.
#pragma once

#include "pinewhistle/collision/SolidCellGrid.h"
#include "pinewhistle/tiles/MapGeometry.h"
#include "pinewhistle/tiles/MapLayer.h"
#include "pinewhistle/tiles/MapProperties.h"
#include "pinewhistle/tiles/Tileset.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pinewhistle {

class TileMap {
public:
    /// The map file, as the engine opened it ("(memory)" for bytes).
    std::string source;
    /// The map's size in tiles (an infinite map's: as Tiled last saved it).
    int width = 0;
    /// The map's height in tiles.
    int height = 0;
    /// A cell's size in pixels.
    int tileWidth = 0;
    /// A cell's height in pixels.
    int tileHeight = 0;
    /// Whether its tile layers were stored in chunks (see MapLayer::startX).
    bool infinite = false;
    /// The order Tiled draws cells in ("right-down" and the others); drawing here does not
    /// depend on it, as tiles of one layer do not overlap unless larger than a cell.
    std::string renderOrder = "right-down";
    /// Its class.
    std::string className;
    /// Its background colour (transparent when none).
    MapColor backgroundColor;
    /// The point the camera sees layers without parallax at as Tiled shows them.
    MapPoint parallaxOrigin;
    /// Its custom properties.
    Properties properties;
    /// Its tilesets, by first GID, lowest first.
    std::vector<Tileset> tilesets;
    /// Its layers, drawn in order (the first at the back).
    std::vector<MapLayer> layers;

    /// The first layer of that name, looked for in order and into groups; null when none.
    const MapLayer* FindLayer(std::string_view name) const;
    /// Every layer in drawing order, each group before the layers in it.
    std::vector<const MapLayer*> AllLayers() const;
    /// The tileset that the GID (flags ignored) belongs to; null for 0.
    const Tileset* TilesetOf(std::uint32_t gid) const;
    /// The tile of the GID (flags ignored): null for 0 and for a tile the tileset describes no
    /// further (every sheet tile has an entry; a collection only the tiles it has).
    const TileInfo* FindTile(std::uint32_t gid) const;

    /// Whether the cell's tile is solid on that layer (see the class comment); false for empty.
    bool IsSolid(const MapLayer& layer, TileCell cell) const;
    /// Whether the object is solid on that layer.
    bool IsSolid(const MapLayer& layer, const MapObject& object) const;
    /// The rectangle of the cell at column x, row y of the layer, in map pixels (its offset and
    /// its groups' taken into account).
    MapRectF CellBounds(const MapLayer& layer, int x, int y) const;
    /// The tile layer's solid cells as a collision grid (for a CollisionMap): one cell a map
    /// cell, tileWidth × tileHeight, its corner where the layer's first cell is (offsets
    /// included); a whole cell for each solid tile, whatever its shapes. Empty for a layer that
    /// is not of tiles.
    SolidCellGrid SolidCells(const MapLayer& layer) const;

    /// Whether two maps read alike.
    bool operator==(const TileMap&) const = default;
};

} // namespace pinewhistle
