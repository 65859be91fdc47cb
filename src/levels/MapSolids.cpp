// A map's solid tiles, objects and tile shapes turned into collision's grid and shapes.
#include "pinewhistle/levels/MapSolids.h"

#include <SDL3/SDL_log.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace pinewhistle {

namespace {

// Ellipses whose width and height differ by less than this share are circles: Tiled stores
// sizes as floats that a round trip through the editor may nudge.
constexpr float kCircleTolerance = 1.0e-4f;

// Places points given relative to an object's position: turned about it, then moved there.
class ObjectFrame {
public:
    ObjectFrame(const MapObject& object, MapPoint offset)
        : x(object.x + offset.x), y(object.y + offset.y),
          cosine(std::cos(object.rotation * kRadiansPerDegree)),
          sine(std::sin(object.rotation * kRadiansPerDegree)), turned(object.rotation != 0.0f)
    {}

    SDL_FPoint Place(float along, float down) const
    {
        return {x + along * cosine - down * sine, y + along * sine + down * cosine};
    }
    bool Turned() const { return turned; }

private:
    static constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
    float x;
    float y;
    float cosine;
    float sine;
    bool turned;
};

ObjectShapes Refuse(std::string why)
{
    return {{}, std::move(why)};
}

bool FiniteObject(const MapObject& object)
{
    bool finite = std::isfinite(object.x) && std::isfinite(object.y) &&
                  std::isfinite(object.width) && std::isfinite(object.height) &&
                  std::isfinite(object.rotation);
    for (const MapPoint& point : object.points) {
        finite = finite && std::isfinite(point.x) && std::isfinite(point.y);
    }
    return finite;
}

// A rectangle of the object's size whose top-left corner is top below its position (a tile
// object stands on its position, so its top is -height).
ObjectShapes Box(const MapObject& object, const ObjectFrame& frame, float top)
{
    if (object.width <= 0.0f || object.height <= 0.0f) {
        return Refuse("a rectangle of no area");
    }
    if (!frame.Turned()) {
        const SDL_FPoint corner = frame.Place(0.0f, top);
        return {{SDL_FRect{corner.x, corner.y, object.width, object.height}}, {}};
    }
    const std::array corners{frame.Place(0.0f, top), frame.Place(object.width, top),
                             frame.Place(object.width, top + object.height),
                             frame.Place(0.0f, top + object.height)};
    std::optional<ConvexPolygon> polygon = ConvexPolygon::Make(corners);
    if (!polygon) {
        return Refuse("a turned rectangle too small to tell its corners apart");
    }
    return {{*std::move(polygon)}, {}};
}

ObjectShapes Round(const MapObject& object, const ObjectFrame& frame)
{
    const float larger = std::max(object.width, object.height);
    if (larger <= 0.0f) {
        return Refuse("an ellipse of no size");
    }
    if (std::fabs(object.width - object.height) > kCircleTolerance * larger) {
        return Refuse("an ellipse that is not a circle");
    }
    return {{Circle{frame.Place(object.width / 2.0f, object.height / 2.0f), larger / 2.0f}}, {}};
}

std::vector<SDL_FPoint> PlacedPoints(const MapObject& object, const ObjectFrame& frame)
{
    std::vector<SDL_FPoint> placed;
    placed.reserve(object.points.size());
    for (const MapPoint& point : object.points) {
        placed.push_back(frame.Place(point.x, point.y));
    }
    return placed;
}

ObjectShapes Polygon(const MapObject& object, const ObjectFrame& frame)
{
    if (object.points.size() > ConvexPolygon::kMaxPoints) {
        return Refuse("a polygon of more than 8 corners");
    }
    const std::vector<SDL_FPoint> placed = PlacedPoints(object, frame);
    std::optional<ConvexPolygon> polygon = ConvexPolygon::Make(placed);
    if (!polygon) {
        return Refuse("a polygon that is concave, or has fewer than 3 corners, two at one place "
                      "or three in a line");
    }
    return {{*std::move(polygon)}, {}};
}

ObjectShapes Polyline(const MapObject& object, const ObjectFrame& frame)
{
    const std::vector<SDL_FPoint> placed = PlacedPoints(object, frame);
    ObjectShapes result;
    for (std::size_t i = 1; i < placed.size(); ++i) {
        if (placed[i - 1].x != placed[i].x || placed[i - 1].y != placed[i].y) {
            result.shapes.emplace_back(Segment{placed[i - 1], placed[i]});
        }
    }
    if (result.shapes.empty()) {
        result.refused = "a polyline of no length";
    }
    return result;
}

// Where layers of a grid lie, and which cells of the map they cover.
struct GridSpan {
    MapPoint offset;
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
};

bool HasShapes(const TileMap& map, TileCell cell)
{
    const TileInfo* tile = map.FindTile(cell.Gid());
    return tile != nullptr && !tile->shapes.empty() &&
           (cell.raw & ~TileCell::kGidMask & ~TileCell::kRotateHex120) == 0;
}

// Whether the cell is solid in the whole of it (not only in shapes of its own).
bool WholeCellSolid(const TileMap& map, const MapLayer& layer, TileCell cell)
{
    return map.IsSolid(layer, cell) && !HasShapes(map, cell);
}

bool AnyWholeCellSolid(const TileMap& map, const MapLayer& layer)
{
    return std::any_of(layer.cells.begin(), layer.cells.end(),
                       [&](TileCell cell) { return WholeCellSolid(map, layer, cell); });
}

// Marks the layer's solid cells in a grid whose first cell is the map's cell (left, top).
void MarkCells(const TileMap& map, const MapLayer& layer, std::int64_t left, std::int64_t top,
               SolidCellGrid& grid)
{
    for (int row = 0; row < layer.height; ++row) {
        for (int column = 0; column < layer.width; ++column) {
            const TileCell cell = layer.CellAt(layer.startX + column, layer.startY + row);
            if (WholeCellSolid(map, layer, cell)) {
                grid.SetSolid(static_cast<int>(layer.startX + column - left),
                              static_cast<int>(layer.startY + row - top), true);
            }
        }
    }
}

SolidCellGrid EmptyGrid(const TileMap& map, const GridSpan& span)
{
    const auto width = static_cast<float>(map.tileWidth);
    const auto height = static_cast<float>(map.tileHeight);
    SolidCellGrid grid(static_cast<int>(span.right - span.left),
                       static_cast<int>(span.bottom - span.top), width, height);
    grid.SetOrigin({static_cast<float>(span.left) * width + span.offset.x,
                    static_cast<float>(span.top) * height + span.offset.y});
    return grid;
}

void Widen(GridSpan& span, const MapLayer& layer)
{
    span.left = std::min<std::int64_t>(span.left, layer.startX);
    span.top = std::min<std::int64_t>(span.top, layer.startY);
    span.right = std::max<std::int64_t>(span.right, std::int64_t{layer.startX} + layer.width);
    span.bottom = std::max<std::int64_t>(span.bottom, std::int64_t{layer.startY} + layer.height);
}

GridSpan SpanOf(const MapLayer& layer)
{
    return {layer.shownOffset, layer.startX, layer.startY, std::int64_t{layer.startX} + layer.width,
            std::int64_t{layer.startY} + layer.height};
}

void Note(const TileMap& map, MapSolids& solids, const std::string& what, const std::string& why)
{
    std::string line = what + " left out of collision: " + why;
    SDL_Log("Map %s: %s", map.source.c_str(), line.c_str());
    solids.refused.push_back(std::move(line));
}

std::string Named(const std::string& kind, int id, const std::string& name)
{
    std::string what = kind + " " + std::to_string(id);
    return name.empty() ? what : what + " (\"" + name + "\")";
}

// The solid tile layers that share the first one's offset, the others noted.
std::vector<const MapLayer*> GridLayers(const TileMap& map, MapSolids& solids)
{
    std::vector<const MapLayer*> chosen;
    for (const MapLayer* layer : map.AllLayers()) {
        if (layer->kind != LayerKind::Tiles || !AnyWholeCellSolid(map, *layer)) {
            continue;
        }
        if (chosen.empty() || layer->shownOffset == chosen.front()->shownOffset) {
            chosen.push_back(layer);
        } else {
            Note(map, solids, Named("tile layer", layer->id, layer->name),
                 "its offset differs from the first solid tile layer's");
        }
    }
    return chosen;
}

void CollectTiles(const TileMap& map, MapSolids& solids)
{
    const std::vector<const MapLayer*> layers = GridLayers(map, solids);
    if (layers.empty() || map.tileWidth <= 0 || map.tileHeight <= 0) {
        return;
    }
    GridSpan span = SpanOf(*layers.front());
    for (const MapLayer* layer : layers) {
        Widen(span, *layer);
    }
    solids.tiles = EmptyGrid(map, span);
    for (const MapLayer* layer : layers) {
        MarkCells(map, *layer, span.left, span.top, solids.tiles);
    }
}

void AddShapes(const TileMap& map, const std::string& what, int object, ObjectShapes placed,
               MapSolids& solids)
{
    if (!placed.refused.empty()) {
        Note(map, solids, what, placed.refused);
    }
    for (Shape& shape : placed.shapes) {
        solids.shapes.push_back({std::move(shape), object});
    }
}

void CollectObjects(const TileMap& map, const MapLayer& layer, MapSolids& solids)
{
    for (const MapObject& object : layer.objects) {
        if (map.IsSolid(layer, object)) {
            AddShapes(map, Named("object", object.id, object.name), object.id,
                      ObjectToShapes(object, layer.shownOffset), solids);
        }
    }
}

// Where the tile in the cell has its top-left corner: it stands on the cell's bottom-left.
MapPoint TileCorner(const TileMap& map, const MapLayer& layer, int x, int y, TileCell cell)
{
    const Tileset* tileset = map.TilesetOf(cell.Gid());
    const TileInfo* tile = map.FindTile(cell.Gid());
    const int height = tile->region.height > 0 ? tile->region.height : tileset->tileHeight;
    const MapRectF bounds = map.CellBounds(layer, x, y);
    return {bounds.x + tileset->tileOffset.x,
            bounds.y + bounds.height - static_cast<float>(height) + tileset->tileOffset.y};
}

void CollectTileShapes(const TileMap& map, const MapLayer& layer, MapSolids& solids)
{
    for (int row = 0; row < layer.height; ++row) {
        for (int column = 0; column < layer.width; ++column) {
            const int x = layer.startX + column;
            const int y = layer.startY + row;
            const TileCell cell = layer.CellAt(x, y);
            if (!map.IsSolid(layer, cell) || !HasShapes(map, cell)) {
                continue;
            }
            const MapPoint corner = TileCorner(map, layer, x, y, cell);
            for (const MapObject& shape : map.FindTile(cell.Gid())->shapes) {
                AddShapes(map, Named("tile", static_cast<int>(cell.Gid()), {}) + "'s shape", 0,
                          ObjectToShapes(shape, corner), solids);
            }
        }
    }
}

} // namespace

ObjectShapes ObjectToShapes(const MapObject& object, MapPoint offset)
{
    if (!FiniteObject(object)) {
        return Refuse("a position, size or turn that is no finite number");
    }
    const ObjectFrame frame(object, offset);
    switch (object.shape) {
    case ObjectShape::Rectangle:
        return Box(object, frame, 0.0f);
    case ObjectShape::Tile:
        return Box(object, frame, -object.height);
    case ObjectShape::Ellipse:
        return Round(object, frame);
    case ObjectShape::Polygon:
        return Polygon(object, frame);
    case ObjectShape::Polyline:
        return Polyline(object, frame);
    case ObjectShape::Point:
        return Refuse("a point has no shape");
    case ObjectShape::Text:
        return Refuse("a text object has no shape");
    }
    return Refuse("an unknown shape");
}

SolidCellGrid SolidTilesOf(const TileMap& map, const MapLayer& layer)
{
    if (layer.kind != LayerKind::Tiles || map.tileWidth <= 0 || map.tileHeight <= 0) {
        return {};
    }
    SolidCellGrid grid = EmptyGrid(map, SpanOf(layer));
    MarkCells(map, layer, layer.startX, layer.startY, grid);
    return grid;
}

MapSolids CollectSolids(const TileMap& map)
{
    MapSolids solids;
    CollectTiles(map, solids);
    for (const MapLayer* layer : map.AllLayers()) {
        if (layer->kind == LayerKind::Objects) {
            CollectObjects(map, *layer, solids);
        }
    }
    for (const MapLayer* layer : map.AllLayers()) {
        if (layer->kind == LayerKind::Tiles) {
            CollectTileShapes(map, *layer, solids);
        }
    }
    return solids;
}

} // namespace pinewhistle
