/// @class pinewhistle::TileMapManager
/// Named maps from the Tiled editor, in the pattern of the picture registry: each .tmj or .tmx
/// file (told apart by its first character, '{' or '<') is read once with its external tilesets
/// (.tsj or .tsx) and its tile pictures, then found by name and drawn with a TileMapView.
///
/// Pictures: every tile is cut from its tileset's picture (or is its collection picture) and
/// registered in the ImageManager given, so that tiles share its texture pages, each with the
/// gutter that keeps linear filtering from sampling a neighbour; their names are the map's name,
/// '#', a number of the load and '#' the tile's GID, and they go with the map. Filtering is the
/// game's choice (SetFilter), Nearest unless chosen.
///
/// Paths: a tileset's or picture's path in a map is relative to the file that names it, and the
/// result follows the engine's asset paths (EngineSettings::assetRoot); an absolute path, and
/// one that climbs above the folder the map's own path starts from (the asset root for a
/// relative map path), is refused. A map given as bytes names files from the asset root.
///
/// Refusals: a file that is no regular file or of MapLimits::kMaxFileBytes or more; JSON or XML
/// that does not parse, nests deeper than MapLimits::kMaxDepth or lacks what Tiled always
/// writes; a map that is not orthogonal; any count or size past MapLimits; layer data that does
/// not decode to exactly its cells (a zlib, gzip or zstd stream that would give more is stopped
/// there); a GID past every tileset; a tileset file that is not a tileset; object templates; a
/// picture that does not load or is smaller than its tiles. Each is one line in SDL's log naming
/// the map, the file and why ("Tile map "level" not loaded from maps/level.tmj: layer "ground":
/// GID 913 is past every tileset"), the answer false, and the registry as it was: an earlier
/// map of that name stays, with its pictures.
///
/// Ownership: the ImageManager is not owned and must outlive the registry.
#pragma once

#include "pinewhistle/tiles/TileMap.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pinewhistle {

class ImageManager;

class TileMapManager {
public:
    /// Tile pictures go into images (the engine's, Engine::GetImages(), in a game).
    explicit TileMapManager(ImageManager& images);
    /// Unloads every map's pictures.
    ~TileMapManager();
    TileMapManager(const TileMapManager&) = delete;
    TileMapManager& operator=(const TileMapManager&) = delete;

    /// Reads the map file, its tilesets and pictures, and registers it under name, replacing an
    /// earlier map of that name once the new one has loaded whole.
    [[nodiscard]] bool Load(const std::string& name, const std::string& path);
    /// Registers the map held in bytes (copied, not kept) as Load does; the log line names it
    /// "(memory)".
    [[nodiscard]] bool LoadFromMemory(const std::string& name,
                                      std::span<const unsigned char> bytes);
    /// The map loaded under name, shared so that it stays while held; null, after one line in
    /// SDL's log the first time the name is asked for, when there is none. Its tiles' pictures
    /// draw nothing once the name is unloaded or loaded again.
    std::shared_ptr<const TileMap> Get(const std::string& name) const;
    /// Gives the map and its pictures back; false when no map is loaded under name.
    bool Unload(const std::string& name);
    /// Samples every tile picture of the map with filter (see ImageManager::SetFilter); false
    /// when no map has that name or a picture could not be changed.
    [[nodiscard]] bool SetFilter(const std::string& name, ImageFilter filter);

private:
    // A map and the names of its tiles' pictures.
    struct Entry {
        std::shared_ptr<TileMap> map;
        std::vector<std::string> pictures;
    };

    bool Register(const std::string& name, const std::string& source,
                  std::span<const unsigned char> bytes);
    void UnloadPictures(const Entry& entry);

    ImageManager& images;
    std::unordered_map<std::string, Entry> maps;
    // Each load's pictures are named apart from the map they may replace, which keeps its own
    // until the new one has loaded whole.
    std::uint64_t loads = 0;
    // The names Get has reported missing, each once.
    mutable std::unordered_set<std::string> reportedMissing;
};

} // namespace pinewhistle
