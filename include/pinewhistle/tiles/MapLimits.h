/// @file
/// What the map readers accept at most. A map past any of these is refused whole, before its
/// memory is taken: maps are files a game ships and players change.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pinewhistle::MapLimits {

/// 64 MiB: no map or tileset file is read from this size on (a parsed JSON or XML tree takes
/// several times its file; 64 MiB holds a 4096 × 4096 layer in CSV).
inline constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} << 20;
/// Cells of one tile layer (an infinite map's: its chunks' bounding box): 4096 × 4096.
inline constexpr std::size_t kMaxLayerCells = std::size_t{1} << 24;
/// Cells of every tile layer together (256 MiB of cells).
inline constexpr std::size_t kMaxMapCells = std::size_t{1} << 26;
/// A map's width or height in tiles, and an infinite map's reach from the origin.
inline constexpr int kMaxMapSide = 1 << 20;
/// A tile's width or height in pixels.
inline constexpr int kMaxTileSide = 4096;
/// Layers, counting those in groups.
inline constexpr std::size_t kMaxLayers = 4096;
/// How deep groups (and class properties) nest, and how deep a JSON or XML file nests.
inline constexpr int kMaxDepth = 64;
/// Objects on the map, counting tiles' collision shapes.
inline constexpr std::size_t kMaxObjects = std::size_t{1} << 20;
/// Points of one polygon or polyline.
inline constexpr std::size_t kMaxPoints = std::size_t{1} << 16;
/// Tilesets of one map.
inline constexpr std::size_t kMaxTilesets = 1024;
/// Tiles of every tileset together.
inline constexpr std::size_t kMaxTiles = std::size_t{1} << 20;
/// Frames of one animated tile.
inline constexpr std::size_t kMaxFrames = 4096;
/// Properties on the map, counting class members.
inline constexpr std::size_t kMaxProperties = std::size_t{1} << 20;
/// A coordinate's magnitude in pixels: positions, sizes and offsets past it are refused (a
/// float still places a pixel exactly there).
inline constexpr float kMaxCoordinate = 16777216.0f;

} // namespace pinewhistle::MapLimits
