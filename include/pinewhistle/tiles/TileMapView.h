/// @class pinewhistle::TileMapView
/// Draws a loaded TileMap through the renderer's camera: its visible tile layers and tile
/// objects, back to front, each layer's opacity and tint multiplied into its tiles, moved by its
/// offset and by its parallax against the camera, animated tiles showing the frame of the time
/// given.
///
/// Fast: each tile layer is kept as lists of placed tiles in 16 × 16-cell chunks, made once (their
/// corners in map pixels, turned into vertices through the camera each frame); a frame
/// looks only at the chunks that meet the world rectangle the camera shows (Camera2D::
/// VisibleWorld of the viewport) and sends their tiles to SDL in one geometry call per texture
/// page (tiles on whole pixels of a layer drawn as it is are copied one by one instead, which
/// SDL's software renderer does fastest). Neighbouring tiles share their corners exactly, so no
/// seam opens between them at any zoom or turn; the pages' gutters keep linear filtering from
/// sampling another tile.
///
/// The view holds the map shared; once the map's name is unloaded or loaded again its pictures
/// draw nothing: make a view of the new map.
#pragma once

#include "pinewhistle/tiles/TileMap.h"

#include <SDL3/SDL_render.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace pinewhistle {

class Renderer;

class TileMapView {
public:
    /// Cells a side of a kept chunk.
    static constexpr int kChunkSide = 16;

    /// A view of nothing: draws nothing.
    TileMapView() = default;
    /// A view of map (null draws nothing); its chunks are made here.
    explicit TileMapView(std::shared_ptr<const TileMap> map);

    /// Draws the map through the renderer's camera (screen coordinates without one) as it is at
    /// seconds of the scene's time (animated tiles loop on it), blended as the renderer's blend
    /// mode says.
    void Draw(Renderer& renderer, double seconds);
    /// How many tiles the last Draw sent to SDL.
    std::size_t LastTileCount() const { return lastTiles; }

private:
    // A tile to draw: its rectangle in map pixels (layer offset included) before its turn, in
    // degrees clockwise about its bottom-left corner, and what it shows.
    struct KeptTile {
        float left;
        float top;
        float right;
        float bottom;
        float rotation;
        TileCell cell;
        const TileInfo* tile;
        const Tileset* tileset;
    };
    // Tiles near one another, and the rectangle that holds them all, turned or not.
    struct Chunk {
        MapRectF bounds;
        std::vector<KeptTile> tiles;
    };
    // A tile layer's chunks in rows, or an object layer's tile objects one a chunk.
    struct KeptLayer {
        const MapLayer* layer;
        int chunksAcross;
        std::vector<Chunk> chunks;
    };
    // One texture's vertices and indices, collected for one geometry call.
    struct Batch {
        SDL_Texture* texture = nullptr;
        float textureWidth = 1.0f;
        float textureHeight = 1.0f;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        // Second triangles sent after all the others (see AddTile).
        std::vector<int> waiting;
    };

    void Keep(const MapLayer& layer);
    void KeepObjects(const MapLayer& layer);
    void DrawLayer(Renderer& renderer, const KeptLayer& layer, double seconds);
    void AddTile(Renderer& renderer, const KeptTile& placed, double seconds, SDL_FColor color);
    void Place(const KeptTile& placed, SDL_FPoint (&seen)[4]) const;
    void Copy(Renderer& renderer, const TextureRegion& region, const SDL_FPoint (&seen)[4],
              TileCell cell);
    void AddTriangles(const TextureRegion& region, const SDL_FPoint (&seen)[4], TileCell cell,
                      SDL_FColor color, bool whole);
    void Bind(Renderer& renderer, SDL_Texture* texture);
    void Flush(Renderer& renderer);

    std::shared_ptr<const TileMap> map;
    std::vector<KeptLayer> kept;
    // Where the layer drawn now is seen: screen = (t0 x + t1 y + t4, t2 x + t3 y + t5).
    float transform[6] = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    Batch batch;
    std::size_t lastTiles = 0;
};

} // namespace pinewhistle
