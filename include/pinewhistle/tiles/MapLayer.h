/// @file
/// A layer of a Tiled map: tiles, objects, a picture, or a group of layers. Each keeps its own
/// opacity, tint, offset and parallax, and also what they come to with every group round it
/// (the shown* fields), which is what is drawn and what collision and physics should place by.
#pragma once

#include "pinewhistle/tiles/MapGeometry.h"
#include "pinewhistle/tiles/MapObject.h"
#include "pinewhistle/tiles/MapProperties.h"
#include "pinewhistle/tiles/TileCell.h"

#include <string>
#include <vector>

namespace pinewhistle {

/// Which kind of layer it is.
enum class LayerKind {
    /// A grid of tile cells.
    Tiles,
    /// A list of objects.
    Objects,
    /// One picture (read, not drawn by TileMapView).
    Image,
    /// Layers of its own, drawn in order.
    Group,
};

/// One layer.
struct MapLayer {
    /// Which kind it is.
    LayerKind kind = LayerKind::Tiles;
    /// Its id (unique on the map; 0 in files from before Tiled 1.2).
    int id = 0;
    /// Its name.
    std::string name;
    /// Its class.
    std::string className;
    /// Whether it is shown, by itself.
    bool visible = true;
    /// Its opacity, 0 to 1, by itself.
    float opacity = 1.0f;
    /// The colour its tiles are multiplied by, by itself (opaque white for none).
    MapColor tint = kNoTint;
    /// Where it is drawn from, in pixels, by itself.
    MapPoint offset;
    /// How much it moves with the camera, by itself: 1 with it, 0 not at all.
    MapPoint parallax{1.0f, 1.0f};
    /// Its custom properties.
    Properties properties;

    /// Shown when it and every group round it are.
    bool shownVisible = true;
    /// Its opacity times every group's round it, within 0 to 1.
    float shownOpacity = 1.0f;
    /// Its tint times every group's round it.
    MapColor shownTint = kNoTint;
    /// Its offset plus every group's round it.
    MapPoint shownOffset;
    /// Its parallax times every group's round it.
    MapPoint shownParallax{1.0f, 1.0f};
    /// Whether it or a group round it is marked solid: class "solid", or the bool property
    /// "solid" true (see TileMap's class comment).
    bool shownSolid = false;

    /// Tiles: the grid's first column and row in cells (negative on an infinite map whose chunks
    /// reach left of or above the origin; 0 otherwise).
    int startX = 0;
    /// The grid's first row.
    int startY = 0;
    /// The grid's width in cells (an infinite map's: the chunks' bounding box).
    int width = 0;
    /// The grid's height in cells.
    int height = 0;
    /// width × height cells, row by row.
    std::vector<TileCell> cells;

    /// Objects: in the file's order.
    std::vector<MapObject> objects;

    /// Image: the picture's path as the engine opens it.
    std::string image;

    /// Group: its layers, drawn in order.
    std::vector<MapLayer> layers;

    /// The cell at column x, row y of the map (startX and startY taken into account); the empty
    /// cell outside the grid.
    TileCell CellAt(int x, int y) const;
    /// Whether two layers are alike.
    bool operator==(const MapLayer&) const = default;
};

} // namespace pinewhistle
