// What the two map readers share: the files they may open (a map's external tilesets), the
// budget of counts every map is held to, the finishing checks after either has read a map, and
// the reading of a tileset file in whichever format it is.
#pragma once

#include "pinewhistle/tiles/TileMap.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace pinewhistle {

class MapReader {
public:
    // Reads the file at path (as the map names it, joined to its folder) into bytes, or says why
    // not in reason.
    using FileReader = std::function<bool(const std::string& path,
                                          std::vector<unsigned char>& bytes, std::string& reason)>;

    explicit MapReader(FileReader files);

    // Reads a whole map from bytes that path names (kMemorySource for a map given as bytes): the
    // format by its first character, then its tilesets, then the finishing checks. On failure
    // reason says why in one phrase and map is unspecified.
    [[nodiscard]] bool ReadMap(std::span<const unsigned char> bytes, const std::string& path,
                               TileMap& map, std::string& reason);
    // Reads an external tileset: path joined to the folder of from, checked, read, parsed.
    [[nodiscard]] bool ReadTilesetFile(const std::string& from, const std::string& path,
                                       Tileset& tileset, std::string& reason);
    // A path named in the file from, joined to its folder and checked (see TileMapManager).
    [[nodiscard]] static bool JoinPath(const std::string& from, const std::string& path,
                                       std::string& joined, std::string& reason);

    // Takes count more of what used counts, false (and reason) past limit.
    [[nodiscard]] static bool Take(std::size_t& used, std::size_t count, std::size_t limit,
                                   const char* what, std::string& reason);

    // One chunk of an infinite map's tile layer, as read.
    struct Chunk {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        std::vector<TileCell> cells;
    };
    // Places chunks in one grid over their bounding box, its cells taken from the budget.
    [[nodiscard]] bool PlaceChunks(const std::vector<Chunk>& chunks, MapLayer& layer,
                                   std::string& reason);
    // Takes a grid's cells from the budget: false, with reason, for a layer past
    // MapLimits::kMaxLayerCells or a map past MapLimits::kMaxMapCells.
    [[nodiscard]] bool TakeCells(int width, int height, std::string& reason);

    // The counts every map is held to (see MapLimits).
    std::size_t cells = 0;
    std::size_t layers = 0;
    std::size_t objects = 0;
    std::size_t tiles = 0;
    std::size_t properties = 0;

private:
    FileReader readFile;
    int tilesetFilesOpen = 0;
};

} // namespace pinewhistle
