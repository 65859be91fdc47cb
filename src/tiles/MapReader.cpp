// The map reader's shared half: the format chosen by the first character, paths joined and
// checked, external tilesets read in either format, counts held to the map's limits.
#include "tiles/MapReader.h"

#include "diagnostics/Refusal.h"
#include "pinewhistle/tiles/MapLimits.h"
#include "platform/AssetPaths.h"
#include "tiles/MapFinish.h"
#include "tiles/TmjReader.h"
#include "tiles/TmxReader.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace pinewhistle {

namespace {

// The first character that is not white space (nor a UTF-8 byte-order mark).
char FirstCharacter(std::span<const unsigned char> bytes)
{
    std::size_t at = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        at = 3;
    }
    while (at < bytes.size() &&
           (bytes[at] == ' ' || bytes[at] == '\n' || bytes[at] == '\r' || bytes[at] == '\t')) {
        ++at;
    }
    // An input with nothing but white space gives a null character, which matches neither format
    // and so ends in the callers' refusal.
    return at < bytes.size() ? static_cast<char>(bytes[at]) : '\0';
}

// A tileset's file may not open others; this bounds a map that names itself as a tileset.
constexpr int kMaxTilesetFilesOpen = 1;

} // namespace

MapReader::MapReader(FileReader files) : readFile(std::move(files)) {}

bool MapReader::ReadMap(std::span<const unsigned char> bytes, const std::string& path, TileMap& map,
                        std::string& reason)
{
    map.source = path;
    const char first = FirstCharacter(bytes);
    bool read = false;
    if (first == '{') {
        read = TmjReader::ReadMap(*this, bytes, path, map, reason);
    } else if (first == '<') {
        read = TmxReader::ReadMap(*this, bytes, path, map, reason);
    } else {
        reason = "neither a .tmj (JSON) nor a .tmx (XML) map";
    }
    // The finishing checks run only if the reader succeeded, so they do not see a half-read map or
    // overwrite the reader's reason.
    return read && MapFinish::FinishMap(map, reason);
}

// Both formats end up here for a tileset kept in its own file, whichever format that file is in.
// The chosen reader gets this same MapReader, so the tileset's counts go into the map's budget.
bool MapReader::ReadTilesetFile(const std::string& from, const std::string& path, Tileset& tileset,
                                std::string& reason)
{
    std::string joined;
    if (!JoinPath(from, path, joined, reason)) {
        return false;
    }
    // A tileset named by the map finds the counter at 0 and is opened. One named from inside that
    // tileset's file finds it at 1 and is refused before anything is read.
    if (tilesetFilesOpen >= kMaxTilesetFilesOpen) {
        reason = "tileset " + joined + " names another tileset file";
        return false;
    }
    std::vector<unsigned char> bytes;
    // Collects the inner failure apart from reason, so that the message can be given the tileset's
    // path in front.
    std::string why;
    if (!readFile(joined, bytes, why)) {
        reason = "tileset " + joined + ": " + why;
        return false;
    }
    ++tilesetFilesOpen;
    const char first = FirstCharacter(bytes);
    bool read = false;
    if (first == '{') {
        read = TmjReader::ReadTileset(*this, bytes, joined, tileset, why);
    } else if (first == '<') {
        read = TmxReader::ReadTileset(*this, bytes, joined, tileset, why);
    } else {
        why = "neither a .tsj (JSON) nor a .tsx (XML) tileset";
    }
    // Lowered before the result is looked at, so a failed tileset does not block later ones.
    --tilesetFilesOpen;
    if (!read) {
        reason = "tileset " + joined + ": " + why;
        return false;
    }
    tileset.source = joined;
    return true;
}

// Normalises the joined path by its text alone, without looking at the disk. From
// "maps/town/a.tmx", "../tiles.tsx" becomes "maps/tiles.tsx", while "../../../tiles.tsx" becomes
// "../tiles.tsx" and is refused.
bool MapReader::JoinPath(const std::string& from, const std::string& path, std::string& joined,
                         std::string& reason)
{
    if (path.empty() || AssetPaths::IsAbsolute(path) || path.find('\0') != std::string::npos) {
        reason = "the path \"" + path + "\" is empty or absolute";
        return false;
    }
    namespace fs = std::filesystem;
    // A map given as bytes has no folder, so its paths are taken as they stand.
    const fs::path folder = from == kMemorySource ? fs::path{} : fs::path(from).parent_path();
    // An absolute map's folder keeps its root: normalising cannot climb above it.
    const fs::path whole = (folder / fs::path(path)).lexically_normal();
    // After normalising, ".." parts that could not be resolved are left at the front of a relative
    // path, so looking at the first part is enough.
    if (whole.empty() || whole == "." || (whole.is_relative() && *whole.begin() == "..")) {
        reason = "the path \"" + path + "\" leaves the game's folder";
        return false;
    }
    // The generic form uses forward slashes on every platform.
    joined = whole.generic_string();
    return true;
}

// Compares by subtraction so that used + count cannot overflow: with limit 100 and 90 used, 10
// more pass and 11 do not. On failure used stays as it was.
bool MapReader::Take(std::size_t& used, std::size_t count, std::size_t limit, const char* what,
                     std::string& reason)
{
    if (count > limit || used > limit - count) {
        reason = std::string("more than ") + std::to_string(limit) + " " + what;
        return false;
    }
    used += count;
    return true;
}

// Holds the layer to its own limit before charging the map's total. Width and height must not be
// negative, as the casts would turn them into huge numbers.
bool MapReader::TakeCells(int width, int height, std::string& reason)
{
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (count > MapLimits::kMaxLayerCells) {
        reason = "a tile layer of " + std::to_string(count) + " cells, more than " +
                 std::to_string(MapLimits::kMaxLayerCells);
        return false;
    }
    return Take(cells, count, MapLimits::kMaxMapCells, "cells", reason);
}

bool MapReader::PlaceChunks(const std::vector<Chunk>& chunks, MapLayer& layer, std::string& reason)
{
    // Without chunks the layer is left untouched and nothing is taken from the budget.
    if (chunks.empty()) {
        return true;
    }
    // The bounds start inside out, so the first chunk sets all four. They are 64-bit because a
    // chunk's position plus its size can pass an int.
    std::int64_t left = INT32_MAX;
    std::int64_t top = INT32_MAX;
    std::int64_t right = INT32_MIN;
    std::int64_t bottom = INT32_MIN;
    for (const Chunk& chunk : chunks) {
        left = std::min<std::int64_t>(left, chunk.x);
        top = std::min<std::int64_t>(top, chunk.y);
        right = std::max<std::int64_t>(right, std::int64_t{chunk.x} + chunk.width);
        bottom = std::max<std::int64_t>(bottom, std::int64_t{chunk.y} + chunk.height);
    }
    if ((right - left) * (bottom - top) > static_cast<std::int64_t>(MapLimits::kMaxLayerCells)) {
        reason =
            "its chunks span more than " + std::to_string(MapLimits::kMaxLayerCells) + " cells";
        return false;
    }
    // Charged before the grid is allocated, and for the whole box, gaps included: chunks of 16 by
    // 16 at (-16, 0) and (16, 0) span 48 by 16, so 768 cells are taken though the chunks hold 512.
    if (!TakeCells(static_cast<int>(right - left), static_cast<int>(bottom - top), reason)) {
        return false;
    }
    layer.startX = static_cast<int>(left);
    layer.startY = static_cast<int>(top);
    layer.width = static_cast<int>(right - left);
    layer.height = static_cast<int>(bottom - top);
    const auto across = static_cast<std::size_t>(layer.width);
    // Cells that no chunk covers keep this default value. Where chunks overlap, the later one
    // overwrites.
    layer.cells.assign(across * static_cast<std::size_t>(layer.height), TileCell{});
    for (const Chunk& chunk : chunks) {
        for (int row = 0; row < chunk.height; ++row) {
            // Each chunk must already hold width times height cells, row by row, or this would run
            // past its end.
            const auto from = chunk.cells.begin() + std::ptrdiff_t{row} * chunk.width;
            // Chunk positions may be negative, so the layer's start is subtracted first. In a grid
            // 48 wide starting at (-16, 0), row 2 of a chunk at (16, 0) goes to 2 * 48 + 32 = 128.
            const std::size_t to = static_cast<std::size_t>(chunk.y - layer.startY + row) * across +
                                   static_cast<std::size_t>(chunk.x - layer.startX);
            std::copy(from, from + chunk.width,
                      layer.cells.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return true;
}

} // namespace pinewhistle
