// Finishing a map read from either format: tilesets completed and ordered, GIDs checked against
// them, shown values passed down through groups.
#include "tiles/MapFinish.h"

#include "pinewhistle/tiles/MapLimits.h"

#include <algorithm>
#include <cstdint>

namespace pinewhistle::MapFinish {

namespace {

// A class of exactly "solid" is enough by itself, even where a "solid" property says false; the
// property decides only for other classes.
bool MarkedSolid(const std::string& className, const Properties& properties)
{
    return className == "solid" || properties.GetBool("solid");
}

// Multiplies two colour channels as fractions of 255. Adding 127 before the division rounds to the
// nearest value, so 255 leaves the other channel as it was, and 128 with 128 gives (16384 + 127) /
// 255 = 64. The product is worked out as an int, so it does not wrap at 8 bits.
std::uint8_t Times(std::uint8_t a, std::uint8_t b)
{
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

// Works from the outermost layer inwards: each child combines its own values with the shown values
// of its direct group, which already hold those of the groups further out. A null group means a
// top-level layer, which starts from its own values.
void PassDown(MapLayer& layer, const MapLayer* group)
{
    if (group != nullptr) {
        layer.shownVisible = layer.visible && group->shownVisible;
        layer.shownOpacity = layer.opacity * group->shownOpacity;
        layer.shownTint = {
            Times(layer.tint.r, group->shownTint.r), Times(layer.tint.g, group->shownTint.g),
            Times(layer.tint.b, group->shownTint.b), Times(layer.tint.a, group->shownTint.a)};
        layer.shownOffset = {layer.offset.x + group->shownOffset.x,
                             layer.offset.y + group->shownOffset.y};
        layer.shownParallax = {layer.parallax.x * group->shownParallax.x,
                               layer.parallax.y * group->shownParallax.y};
        // Solidity only adds up on the way down: a layer inside a solid group is solid whatever
        // its own class or property says.
        layer.shownSolid = MarkedSolid(layer.className, layer.properties) || group->shownSolid;
    } else {
        layer.shownVisible = layer.visible;
        layer.shownOpacity = layer.opacity;
        layer.shownTint = layer.tint;
        layer.shownOffset = layer.offset;
        layer.shownParallax = layer.parallax;
        layer.shownSolid = MarkedSolid(layer.className, layer.properties);
    }
    // A file's opacity past 0 to 1 is taken as the nearer end.
    layer.shownOpacity = std::clamp(layer.shownOpacity, 0.0f, 1.0f);
    // The children read this layer's shown values, so they come after the values are set and the
    // opacity is clamped.
    for (MapLayer& child : layer.layers) {
        PassDown(child, &layer);
    }
}

// Checks GIDs against the tilesets, remembering the range the last one fell in: neighbouring
// cells are mostly of one tileset.
class GidCheck {
public:
    explicit GidCheck(const TileMap& checked) : map(checked) {}

    // Passes an empty cell, a GID in the remembered range, or one that a fresh lookup places in a
    // tileset. The lookup is a binary search, so the tilesets must already be sorted by first GID.
    bool Check(TileCell cell, const MapLayer& layer, std::string& reason)
    {
        const std::uint32_t gid = cell.Gid();
        if (gid == 0 || (gid >= low && gid < high)) {
            return true;
        }
        const Tileset* tileset = map.TilesetOf(gid);
        // TilesetOf gives the last tileset that starts at or below the GID, so the subtraction
        // cannot wrap, but it does not look at where that tileset ends. With a first GID of 101
        // and an id limit of 50, GID 150 gives id 49 and passes, while 151 gives 50 and is
        // refused. Ids left out in the middle of a collection pass here, and FindTile returns null
        // for them.
        if (tileset == nullptr ||
            gid - tileset->firstGid >= static_cast<std::uint32_t>(tileset->IdLimit())) {
            reason = "layer \"" + layer.name + "\": GID " + std::to_string(gid) +
                     " is past every tileset";
            return false;
        }
        low = tileset->firstGid;
        high = tileset->firstGid + static_cast<std::uint32_t>(tileset->IdLimit());
        return true;
    }

private:
    // Held by reference, so the map must outlive the check and its tilesets must not change
    // meanwhile.
    const TileMap& map;
    // The remembered range includes low and excludes high. Both start at 0, so the range is empty
    // and the first GID that is not 0 goes to the lookup.
    std::uint32_t low = 0;
    std::uint32_t high = 0;
};

// Goes through the layer's cells, then its objects, then its child layers, and stops at the first
// bad GID, with reason naming the layer that holds it.
bool CheckLayer(const TileMap& map, const MapLayer& layer, std::string& reason)
{
    GidCheck check(map);
    for (const TileCell cell : layer.cells) {
        if (!check.Check(cell, layer, reason)) {
            return false;
        }
    }
    for (const MapObject& object : layer.objects) {
        // Only tile objects carry a GID to check; the tile field of other shapes is ignored.
        if (object.shape == ObjectShape::Tile && !check.Check(object.tile, layer, reason)) {
            return false;
        }
    }
    for (const MapLayer& child : layer.layers) {
        if (!CheckLayer(map, child, reason)) {
            return false;
        }
    }
    return true;
}

// Builds one entry for each id from 0 to tileCount - 1, so that FindTile can use the id as an
// index. The tiles the file listed then replace the plain entries at their ids.
bool FinishSheet(Tileset& tileset, std::string& reason)
{
    // This comes first because columns is a divisor below.
    if (tileset.tileWidth <= 0 || tileset.tileHeight <= 0 || tileset.columns <= 0) {
        reason = "tileset \"" + tileset.name + "\" has no tile size or columns";
        return false;
    }
    // Rounds up so that a last row only partly filled still counts: 10 tiles in 4 columns give (10
    // + 3) / 4 = 3 rows.
    const std::int64_t rows =
        (static_cast<std::int64_t>(tileset.tileCount) + tileset.columns - 1) / tileset.columns;
    // Spacing lies between tiles only, hence one gap fewer than columns, while the margin counts
    // on both sides. Four columns of 16 with margin 1 and spacing 2 need 2 + 64 + 6 = 72 pixels.
    // The products are taken in 64 bits because they can pass the range of an int.
    const std::int64_t needWidth = 2 * std::int64_t{tileset.margin} +
                                   std::int64_t{tileset.columns} * tileset.tileWidth +
                                   std::int64_t{tileset.columns - 1} * tileset.spacing;
    const std::int64_t needHeight =
        2 * std::int64_t{tileset.margin} + rows * tileset.tileHeight + (rows - 1) * tileset.spacing;
    // A picture size of 0 or less counts as not stated, and that direction is then not checked.
    if ((tileset.imageWidth > 0 && needWidth > tileset.imageWidth) ||
        (tileset.imageHeight > 0 && needHeight > tileset.imageHeight)) {
        reason = "tileset \"" + tileset.name + "\": its tiles reach past its picture";
        return false;
    }
    // The listed tiles are moved aside first, since they may be few and in any order, while the
    // vector is refilled with one entry per id.
    std::vector<TileInfo> listed = std::move(tileset.tiles);
    tileset.tiles.assign(static_cast<std::size_t>(tileset.tileCount), TileInfo{});
    for (int id = 0; id < tileset.tileCount; ++id) {
        TileInfo& tile = tileset.tiles[static_cast<std::size_t>(id)];
        tile.id = id;
        // With 4 columns, tiles of 16, margin 1 and spacing 2, id 5 is in column 1 and row 1, so
        // its region starts at 1 + 18 = 19 both ways.
        tile.region = {
            tileset.margin + (id % tileset.columns) * (tileset.tileWidth + tileset.spacing),
            tileset.margin + (id / tileset.columns) * (tileset.tileHeight + tileset.spacing),
            tileset.tileWidth, tileset.tileHeight};
    }
    for (TileInfo& tile : listed) {
        if (tile.id < 0 || tile.id >= tileset.tileCount) {
            reason = "tileset \"" + tileset.name + "\": tile " + std::to_string(tile.id) +
                     " is past its tiles";
            return false;
        }
        // The move below replaces the whole entry, so the region worked out for this id is copied
        // into the listed tile first. If an id is listed twice, the later one stays.
        tile.region = tileset.tiles[static_cast<std::size_t>(tile.id)].region;
        tileset.tiles[static_cast<std::size_t>(tile.id)] = std::move(tile);
    }
    return true;
}

// Sorting by id serves three things: equal ids become neighbours for the check below, FindTile can
// search by halves, and IdLimit can take the last tile as the highest.
bool FinishCollection(Tileset& tileset, std::string& reason)
{
    std::sort(tileset.tiles.begin(), tileset.tiles.end(),
              [](const TileInfo& a, const TileInfo& b) { return a.id < b.id; });
    for (std::size_t i = 0; i < tileset.tiles.size(); ++i) {
        const TileInfo& tile = tileset.tiles[i];
        if (tile.id < 0 || (i > 0 && tileset.tiles[i - 1].id == tile.id)) {
            reason = "tileset \"" + tileset.name + "\": tile id " + std::to_string(tile.id) +
                     " is negative or twice";
            return false;
        }
        if (tile.image.empty()) {
            reason = "tileset \"" + tileset.name + "\": tile " + std::to_string(tile.id) +
                     " has no picture";
            return false;
        }
    }
    // This is the number of tiles, not the id limit: ids 0, 3 and 7 give a count of 3 but an
    // IdLimit of 8.
    tileset.tileCount = static_cast<int>(tileset.tiles.size());
    return true;
}

} // namespace

// A tileset with a picture of its own is a sheet; without one it is a collection whose tiles each
// bring a picture. The animations are checked last because FindTile depends on the layout that
// either branch leaves behind.
bool FinishTileset(Tileset& tileset, std::string& reason)
{
    const bool finished =
        tileset.image.empty() ? FinishCollection(tileset, reason) : FinishSheet(tileset, reason);
    if (!finished) {
        return false;
    }
    for (const TileInfo& tile : tileset.tiles) {
        for (const TileFrame& frame : tile.animation) {
            if (tileset.FindTile(frame.tileId) == nullptr || frame.durationMs <= 0) {
                reason = "tileset \"" + tileset.name + "\": tile " + std::to_string(tile.id) +
                         " animates to a tile it lacks, or for no time";
                return false;
            }
        }
    }
    return true;
}

// The order matters: sorting lets the overlap check compare neighbours only, and both must be done
// before CheckLayer looks GIDs up.
bool FinishMap(TileMap& map, std::string& reason)
{
    // Two tilesets of one first GID are refused below, so their order does not matter.
    std::sort(map.tilesets.begin(), map.tilesets.end(),
              [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
    for (std::size_t i = 0; i < map.tilesets.size(); ++i) {
        const Tileset& tileset = map.tilesets[i];
        // One past the tileset's last GID, in 64 bits so that a large first GID cannot wrap round
        // and look small.
        const std::uint64_t end =
            std::uint64_t{tileset.firstGid} + static_cast<std::uint64_t>(tileset.IdLimit());
        // A first GID of 1 with an id limit of 100 ends at 101, so the next tileset may start at
        // 101 but not at 100. Gaps between tilesets are allowed. GID 0 is kept for the empty cell.
        if (tileset.firstGid == 0 || end > TileCell::kGidMask + std::uint64_t{1} ||
            (i + 1 < map.tilesets.size() && end > map.tilesets[i + 1].firstGid)) {
            reason = "tileset \"" + tileset.name + "\": its GIDs are 0 or reach into the next's";
            return false;
        }
    }
    for (MapLayer& layer : map.layers) {
        PassDown(layer, nullptr);
        if (!CheckLayer(map, layer, reason)) {
            return false;
        }
    }
    return true;
}

} // namespace pinewhistle::MapFinish
