// Drawing a map: tile layers kept as chunks of placed tiles, the chunks the camera shows turned
// into screen vertices each frame through the camera's affine map, one SDL geometry call per
// texture page and layer.
#include "pinewhistle/tiles/TileMapView.h"

#include "graphics/DrawState.h"
#include "graphics/TextureState.h"
#include "pinewhistle/graphics/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pinewhistle {

namespace {

// The tile an animated tile shows at seconds: its frames loop on the time given.
const TileInfo* FrameAt(const TileInfo& tile, const Tileset& tileset, double seconds)
{
    std::int64_t total = 0;
    for (const TileFrame& frame : tile.animation) {
        total += frame.durationMs;
    }
    if (total <= 0 || !std::isfinite(seconds)) {
        return &tile;
    }
    // In doubles: a time of any size, or before 0, falls within the loop.
    double looped = std::fmod(std::floor(seconds * 1000.0), static_cast<double>(total));
    if (looped < 0.0) {
        looped += static_cast<double>(total);
    }
    auto at = static_cast<std::int64_t>(looped);
    for (const TileFrame& frame : tile.animation) {
        if (at < frame.durationMs) {
            const TileInfo* shown = tileset.FindTile(frame.tileId);
            return shown != nullptr ? shown : &tile;
        }
        at -= frame.durationMs;
    }
    return &tile;
}

// Whether v is a whole number, cheaply (std::floor is a call on x86-64's baseline): every tile of
// a view at zoom 1 asks. Past 2^23 the answer is no; nothing there is in view.
bool OnWholePixel(float v)
{
    return std::fabs(v) < 8388608.0f && static_cast<float>(static_cast<std::int32_t>(v)) == v;
}

// Whether the rectangles overlap; touching at an edge they share no pixel.
bool Meets(const MapRectF& a, const SDL_FRect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.width && a.y < b.y + b.h && b.y < a.y + a.height;
}

void Widen(MapRectF& bounds, bool& empty, float left, float top, float right, float bottom)
{
    if (empty) {
        bounds = {left, top, right - left, bottom - top};
        empty = false;
        return;
    }
    const float x1 = std::max(bounds.x + bounds.width, right);
    const float y1 = std::max(bounds.y + bounds.height, bottom);
    bounds.x = std::min(bounds.x, left);
    bounds.y = std::min(bounds.y, top);
    bounds.width = x1 - bounds.x;
    bounds.height = y1 - bounds.y;
}

// What the bound target's viewport shows, in the coordinates draws are given in (logical ones
// under a logical presentation).
SDL_FRect ViewArea(SDL_Renderer* renderer)
{
    SDL_Rect viewport{};
    SDL_GetRenderViewport(renderer, &viewport);
    return {0.0f, 0.0f, static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
}

} // namespace

TileMapView::TileMapView(std::shared_ptr<const TileMap> shown) : map(std::move(shown))
{
    if (!map) {
        return;
    }
    for (const MapLayer* layer : map->AllLayers()) {
        if (layer->kind == LayerKind::Tiles) {
            Keep(*layer);
        } else if (layer->kind == LayerKind::Objects) {
            KeepObjects(*layer);
        }
    }
}

// A tile is drawn from its cell's bottom-left corner at its own size, moved by its tileset's
// offset (tiles larger than a cell reach up and right, as in Tiled).
void TileMapView::Keep(const MapLayer& layer)
{
    KeptLayer keptLayer{&layer, (layer.width + kChunkSide - 1) / kChunkSide, {}};
    const int chunksDown = (layer.height + kChunkSide - 1) / kChunkSide;
    keptLayer.chunks.resize(static_cast<std::size_t>(keptLayer.chunksAcross) *
                            static_cast<std::size_t>(chunksDown));
    std::vector<bool> widened(keptLayer.chunks.size(), false);
    const auto tileWidth = static_cast<float>(map->tileWidth);
    const auto tileHeight = static_cast<float>(map->tileHeight);
    for (int row = 0; row < layer.height; ++row) {
        for (int column = 0; column < layer.width; ++column) {
            const TileCell cell =
                layer.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(layer.width) +
                            static_cast<std::size_t>(column)];
            const Tileset* tileset = map->TilesetOf(cell.Gid());
            const TileInfo* tile = map->FindTile(cell.Gid());
            if (tile == nullptr) {
                continue;
            }
            const float left = static_cast<float>(layer.startX + column) * tileWidth +
                               tileset->tileOffset.x + layer.shownOffset.x;
            const float bottom = static_cast<float>(layer.startY + row + 1) * tileHeight +
                                 tileset->tileOffset.y + layer.shownOffset.y;
            const KeptTile placed{left,
                                  bottom - static_cast<float>(tile->region.height),
                                  left + static_cast<float>(tile->region.width),
                                  bottom,
                                  0.0f,
                                  cell,
                                  tile,
                                  tileset};
            const std::size_t index = static_cast<std::size_t>(row / kChunkSide) *
                                          static_cast<std::size_t>(keptLayer.chunksAcross) +
                                      static_cast<std::size_t>(column / kChunkSide);
            Chunk& chunk = keptLayer.chunks[index];
            bool empty = !widened[index];
            Widen(chunk.bounds, empty, placed.left, placed.top, placed.right, placed.bottom);
            widened[index] = true;
            chunk.tiles.push_back(placed);
        }
    }
    kept.push_back(std::move(keptLayer));
}

// Tile objects, each its own chunk: (x, y) is the bottom-left corner, the tile stretched to the
// object's size and turned about that corner.
void TileMapView::KeepObjects(const MapLayer& layer)
{
    KeptLayer keptLayer{&layer, 0, {}};
    for (const MapObject& object : layer.objects) {
        const TileInfo* tile = map->FindTile(object.tile.Gid());
        if (object.shape != ObjectShape::Tile || !object.visible || tile == nullptr) {
            continue;
        }
        const float left = object.x + layer.shownOffset.x;
        const float bottom = object.y + layer.shownOffset.y;
        const KeptTile placed{left,
                              bottom - object.height,
                              left + object.width,
                              bottom,
                              object.rotation,
                              object.tile,
                              tile,
                              map->TilesetOf(object.tile.Gid())};
        // A turned tile stays within the circle about its corner that reaches its far corner.
        const float reach = std::hypot(object.width, object.height);
        Chunk chunk;
        chunk.bounds = {left - reach, bottom - reach, 2 * reach, 2 * reach};
        chunk.tiles.push_back(placed);
        keptLayer.chunks.push_back(std::move(chunk));
    }
    kept.push_back(std::move(keptLayer));
}

void TileMapView::Draw(Renderer& renderer, double seconds)
{
    lastTiles = 0;
    for (const KeptLayer& layer : kept) {
        if (layer.layer->shownVisible && layer.layer->shownOpacity > 0.0f) {
            DrawLayer(renderer, layer, seconds);
        }
    }
}

// Parallax moves a layer by the share of the camera's travel from the parallax origin that it
// does not follow, so that parallax 1 is fixed to the world and 0 to the screen.
void TileMapView::DrawLayer(Renderer& renderer, const KeptLayer& layer, double seconds)
{
    const Camera2D* camera = renderer.GetCamera();
    const Camera2D still;
    const Camera2D& seen = camera != nullptr ? *camera : still;
    const SDL_FPoint at = seen.GetPosition();
    const SDL_FPoint shift{(at.x - map->parallaxOrigin.x) * (1.0f - layer.layer->shownParallax.x),
                           (at.y - map->parallaxOrigin.y) * (1.0f - layer.layer->shownParallax.y)};
    // screen = origin + A · (world + shift - position): the three points fix A.
    const SDL_FPoint base = seen.WorldToScreen(at);
    const SDL_FPoint across = seen.WorldToScreen({at.x + 1.0f, at.y});
    const SDL_FPoint down = seen.WorldToScreen({at.x, at.y + 1.0f});
    transform[0] = across.x - base.x;
    transform[1] = down.x - base.x;
    transform[2] = across.y - base.y;
    transform[3] = down.y - base.y;
    transform[4] = base.x + transform[0] * (shift.x - at.x) + transform[1] * (shift.y - at.y);
    transform[5] = base.y + transform[2] * (shift.x - at.x) + transform[3] * (shift.y - at.y);
    SDL_FRect world = seen.VisibleWorld(ViewArea(renderer.GetSDLRenderer()));
    world.x -= shift.x;
    world.y -= shift.y;

    const MapColor tint = layer.layer->shownTint;
    const SDL_FColor color{static_cast<float>(tint.r) / 255.0f, static_cast<float>(tint.g) / 255.0f,
                           static_cast<float>(tint.b) / 255.0f,
                           static_cast<float>(tint.a) / 255.0f * layer.layer->shownOpacity};
    for (const Chunk& chunk : layer.chunks) {
        if (chunk.tiles.empty() || !Meets(chunk.bounds, world)) {
            continue;
        }
        for (const KeptTile& tile : chunk.tiles) {
            // A turned tile object is its own chunk, already seen to meet the view.
            if (tile.rotation != 0.0f ||
                Meets({tile.left, tile.top, tile.right - tile.left, tile.bottom - tile.top},
                      world)) {
                AddTile(renderer, tile, seconds, color);
            }
        }
    }
    Flush(renderer);
}

void TileMapView::AddTile(Renderer& renderer, const KeptTile& placed, double seconds,
                          SDL_FColor color)
{
    const TileInfo* tile = placed.tile->animation.empty()
                               ? placed.tile
                               : FrameAt(*placed.tile, *placed.tileset, seconds);
    const TextureRegion region = tile->picture;
    if (region.texture == nullptr) {
        return;
    }
    if (region.texture != batch.texture) {
        Flush(renderer);
        Bind(renderer, region.texture);
    }
    SDL_FPoint seen[4];
    Place(placed, seen);
    ++lastTiles;
    // SDL's software renderer draws an upright rectangle of two triangles as a copy of a
    // rectangle of whole pixels, flipped at most, not turned: right only for a tile on whole
    // pixels and not flipped across its diagonal. Such a tile (of a layer drawn as it is) is
    // copied straight away, as SDL would; the others go as triangles.
    const bool upright = seen[0].y == seen[1].y && seen[1].x == seen[2].x &&
                         seen[2].y == seen[3].y && seen[3].x == seen[0].x;
    bool whole = upright && !placed.cell.FlippedDiagonally();
    for (const SDL_FPoint& corner : seen) {
        whole = whole && OnWholePixel(corner.x) && OnWholePixel(corner.y);
    }
    const bool plain = color.r == 1.0f && color.g == 1.0f && color.b == 1.0f && color.a == 1.0f;
    if (whole && plain) {
        Copy(renderer, region, seen, placed.cell);
        return;
    }
    AddTriangles(region, seen, placed.cell, color, whole);
}

// Corners in the order top-left, top-right, bottom-right, bottom-left, where they are seen.
void TileMapView::Place(const KeptTile& placed, SDL_FPoint (&seen)[4]) const
{
    SDL_FPoint corners[4] = {{placed.left, placed.top},
                             {placed.right, placed.top},
                             {placed.right, placed.bottom},
                             {placed.left, placed.bottom}};
    if (placed.rotation != 0.0f) {
        const double radians =
            static_cast<double>(placed.rotation) * 3.14159265358979323846 / 180.0;
        const auto c = static_cast<float>(std::cos(radians));
        const auto s = static_cast<float>(std::sin(radians));
        for (SDL_FPoint& corner : corners) {
            const float dx = corner.x - placed.left;
            const float dy = corner.y - placed.bottom;
            corner = {placed.left + dx * c - dy * s, placed.bottom + dx * s + dy * c};
        }
    }
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint& p = corners[i];
        seen[i] = {transform[0] * p.x + transform[1] * p.y + transform[4],
                   transform[2] * p.x + transform[3] * p.y + transform[5]};
    }
}

void TileMapView::Copy(Renderer& renderer, const TextureRegion& region, const SDL_FPoint (&seen)[4],
                       TileCell cell)
{
    const SDL_FRect source{region.corner.x, region.corner.y, static_cast<float>(region.width),
                           static_cast<float>(region.height)};
    const float left = std::min(seen[0].x, seen[1].x);
    const float top = std::min(seen[0].y, seen[3].y);
    const SDL_FRect target{left, top, std::max(seen[0].x, seen[1].x) - left,
                           std::max(seen[0].y, seen[3].y) - top};
    const int flip = (cell.FlippedHorizontally() ? SDL_FLIP_HORIZONTAL : 0) |
                     (cell.FlippedVertically() ? SDL_FLIP_VERTICAL : 0);
    // A failed copy shows nothing of this tile; the frame goes on.
    if (flip == 0) {
        SDL_RenderTexture(renderer.GetSDLRenderer(), region.texture, &source, &target);
    } else {
        SDL_RenderTextureRotated(renderer.GetSDLRenderer(), region.texture, &source, &target, 0.0,
                                 nullptr, static_cast<SDL_FlipMode>(flip));
    }
}

// The texel each corner shows: flipped vertically, then horizontally, then across the diagonal,
// undoes Tiled's order of applying them to the picture. A tile that SDL would take as a
// rectangle where it must not has its second triangle wait for the end of the batch, where it
// follows no triangle it shares a side with.
void TileMapView::AddTriangles(const TextureRegion& region, const SDL_FPoint (&seen)[4],
                               TileCell cell, SDL_FColor color, bool whole)
{
    static constexpr float kUnit[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float u0 = region.corner.x / batch.textureWidth;
    const float v0 = region.corner.y / batch.textureHeight;
    const float du = static_cast<float>(region.width) / batch.textureWidth;
    const float dv = static_cast<float>(region.height) / batch.textureHeight;
    const int first = static_cast<int>(batch.vertices.size());
    for (int i = 0; i < 4; ++i) {
        float tx = kUnit[i][0];
        float ty = kUnit[i][1];
        if (cell.FlippedVertically()) {
            ty = 1.0f - ty;
        }
        if (cell.FlippedHorizontally()) {
            tx = 1.0f - tx;
        }
        if (cell.FlippedDiagonally()) {
            std::swap(tx, ty);
        }
        batch.vertices.push_back({seen[i], color, {u0 + tx * du, v0 + ty * dv}});
    }
    for (const int corner : {0, 1, 2}) {
        batch.indices.push_back(first + corner);
    }
    for (const int corner : {0, 2, 3}) {
        (whole ? batch.indices : batch.waiting).push_back(first + corner);
    }
}

// The page is shared: every draw sets the modulation and blend it needs.
void TileMapView::Bind(Renderer& renderer, SDL_Texture* texture)
{
    batch.texture = texture;
    SDL_GetTextureSize(texture, &batch.textureWidth, &batch.textureHeight);
    TextureState::Set(texture, {255, 255, 255, 255}, DrawState::ToSdl(renderer.GetBlendMode()));
}

void TileMapView::Flush(Renderer& renderer)
{
    if (!batch.waiting.empty()) {
        // A triangle of no area between a lone tile's two halves keeps them apart.
        const int apart = static_cast<int>(batch.vertices.size());
        batch.vertices.push_back(batch.vertices.back());
        batch.indices.insert(batch.indices.end(), {apart, apart, apart});
        batch.indices.insert(batch.indices.end(), batch.waiting.begin(), batch.waiting.end());
        batch.waiting.clear();
    }
    if (batch.texture != nullptr && !batch.indices.empty()) {
        // A failed draw shows nothing of this batch; the frame goes on.
        SDL_RenderGeometry(renderer.GetSDLRenderer(), batch.texture, batch.vertices.data(),
                           static_cast<int>(batch.vertices.size()), batch.indices.data(),
                           static_cast<int>(batch.indices.size()));
        // SDL may have set the page's modulation for these triangles: the next tile sets it.
        TextureState::DrawnAsTriangles(batch.texture);
        batch.texture = nullptr;
    }
    batch.vertices.clear();
    batch.indices.clear();
}

} // namespace pinewhistle
