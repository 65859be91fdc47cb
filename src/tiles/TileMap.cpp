// The map's lookups: layers by name and in order, tiles by GID, what is solid, where a cell is.
#include "pinewhistle/tiles/TileMap.h"

#include <algorithm>
#include <cstdint>

namespace pinewhistle {

namespace {

// Puts each layer before its children, so a group comes ahead of what it holds. The pointers refer
// into the map's own vectors and last only until those change.
void Collect(const std::vector<MapLayer>& layers, std::vector<const MapLayer*>& out)
{
    for (const MapLayer& layer : layers) {
        out.push_back(&layer);
        Collect(layer.layers, out);
    }
}

bool MarkedSolid(const std::string& className, const Properties& properties)
{
    return className == "solid" || properties.GetBool("solid");
}

} // namespace

// Takes map coordinates, which may be negative in a layer built from chunks: with startX -16,
// startY 0 and width 48, cell (-14, 1) is column 2 of row 1, at index 50. Anything outside the
// grid gives a default cell. The subtraction is 64-bit so that extreme coordinates cannot
// overflow.
TileCell MapLayer::CellAt(int x, int y) const
{
    const std::int64_t column = std::int64_t{x} - startX;
    const std::int64_t row = std::int64_t{y} - startY;
    if (column < 0 || row < 0 || column >= width || row >= height) {
        return {};
    }
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(column)];
}

// Relies on a finished tileset: a sheet has its tiles at the index of their id, and a collection
// has them sorted by id. An id that a collection leaves out gives null.
const TileInfo* Tileset::FindTile(int id) const
{
    if (!image.empty()) {
        return id >= 0 && id < static_cast<int>(tiles.size()) ? &tiles[static_cast<std::size_t>(id)]
                                                              : nullptr;
    }
    const auto found =
        std::lower_bound(tiles.begin(), tiles.end(), id,
                         [](const TileInfo& tile, int wanted) { return tile.id < wanted; });
    return found != tiles.end() && found->id == id ? &*found : nullptr;
}

// One past the highest id, which bounds the GIDs the tileset takes up. For a collection that is
// the last tile's id plus one, since its tiles are sorted: ids 0, 3 and 7 give 8. An empty
// collection gives 0.
int Tileset::IdLimit() const
{
    if (!image.empty() || tiles.empty()) {
        return image.empty() ? 0 : tileCount;
    }
    return tiles.back().id + 1;
}

// Returns the first match in AllLayers order, so a group is found before a child of the same name.
// Each call builds the whole list anew.
const MapLayer* TileMap::FindLayer(std::string_view name) const
{
    for (const MapLayer* layer : AllLayers()) {
        if (layer->name == name) {
            return layer;
        }
    }
    return nullptr;
}

std::vector<const MapLayer*> TileMap::AllLayers() const
{
    std::vector<const MapLayer*> all;
    Collect(layers, all);
    return all;
}

// Finds the first tileset that starts past the GID and steps back one: with first GIDs 1 and 101,
// GID 100 gives the first and 101 the second. A GID past the end of the last tileset still gives
// that tileset, so the caller must check the id.
const Tileset* TileMap::TilesetOf(std::uint32_t gid) const
{
    gid &= TileCell::kGidMask;
    if (gid == 0) {
        return nullptr;
    }
    const auto after = std::upper_bound(
        tilesets.begin(), tilesets.end(), gid,
        [](std::uint32_t wanted, const Tileset& tileset) { return wanted < tileset.firstGid; });
    return after == tilesets.begin() ? nullptr : &*(after - 1);
}

const TileInfo* TileMap::FindTile(std::uint32_t gid) const
{
    const Tileset* tileset = TilesetOf(gid);
    if (tileset == nullptr) {
        return nullptr;
    }
    // Masked again because TilesetOf clears the extra bits only in its own copy.
    return tileset->FindTile(static_cast<int>((gid & TileCell::kGidMask) - tileset->firstGid));
}

// An empty cell is not solid even in a solid layer. Any other cell is solid through its layer or
// through its own tile.
bool TileMap::IsSolid(const MapLayer& layer, TileCell cell) const
{
    if (cell.Empty()) {
        return false;
    }
    const TileInfo* tile = FindTile(cell.Gid());
    return layer.shownSolid || (tile != nullptr && MarkedSolid(tile->className, tile->properties));
}

// The object's own Bool "solid" property decides first, so false here frees an object from a solid
// class, tile or layer. A "solid" property of another type is passed over.
bool TileMap::IsSolid(const MapLayer& layer, const MapObject& object) const
{
    if (const Property* said = object.properties.Find("solid");
        said != nullptr && said->type == PropertyType::Bool) {
        return said->boolean;
    }
    if (object.className == "solid") {
        return true;
    }
    return object.shape == ObjectShape::Tile ? IsSolid(layer, object.tile) : layer.shownSolid;
}

// Cell coordinates count from the map's origin, not from the layer's start: with tiles 16 wide and
// an offset of 5, x = -2 begins at -27.
MapRectF TileMap::CellBounds(const MapLayer& layer, int x, int y) const
{
    return {static_cast<float>(x) * static_cast<float>(tileWidth) + layer.shownOffset.x,
            static_cast<float>(y) * static_cast<float>(tileHeight) + layer.shownOffset.y,
            static_cast<float>(tileWidth), static_cast<float>(tileHeight)};
}

// The grid counts its columns and rows from 0 at the layer's start, so its origin is set to that
// first cell's corner, shown offset included. Layers of other kinds give a default grid.
SolidCellGrid TileMap::SolidCells(const MapLayer& layer) const
{
    if (layer.kind != LayerKind::Tiles) {
        return {};
    }
    SolidCellGrid grid(layer.width, layer.height, static_cast<float>(tileWidth),
                       static_cast<float>(tileHeight));
    const MapRectF corner = CellBounds(layer, layer.startX, layer.startY);
    grid.SetOrigin({corner.x, corner.y});
    for (int row = 0; row < layer.height; ++row) {
        for (int column = 0; column < layer.width; ++column) {
            if (IsSolid(layer, layer.CellAt(layer.startX + column, layer.startY + row))) {
                grid.SetSolid(column, row, true);
            }
        }
    }
    return grid;
}

} // namespace pinewhistle
