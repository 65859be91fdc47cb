// Tiled maps written by the tests: the same small map as .tmj and .tmx text, with its tile data
// in each of Tiled's encodings, its external tileset as .tsj and .tsx, and its tile pictures,
// so that what a reader must give is known without it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How the map's tile data is stored.
struct MapEncoding {
    // "csv" or "base64" (JSON's "csv" is a plain list of numbers).
    std::string encoding = "csv";
    // "", "zlib", "gzip" or "zstd", for base64.
    std::string compression;
    // Stored in chunks, as an infinite map: the 4 x 3 cells at (0, 0) and a 4 x 2 chunk of GID 1
    // at (-4, -2).
    bool infinite = false;
};

// The "ground" layer's 4 x 3 cells, row by row, flip bits included.
std::vector<std::uint32_t> GroundCells();

// The map as Tiled's JSON, naming the external tileset "props.tsj" (or the path given).
std::string TmjMap(const MapEncoding& encoding, const std::string& propsPath = "props.tsj");
// The same map as Tiled's XML, naming "props.tsx" (or the path given).
std::string TmxMap(const MapEncoding& encoding, const std::string& propsPath = "props.tsx");
// The external tileset (a collection of two pictures) in each format.
std::string TsjTileset();
std::string TsxTileset();

// Writes the map's pictures into folder: terrain.png (a 20 x 20 sheet of four 8 x 8 tiles with a
// margin of 1 and spacing of 2, each tile one colour, TileColor), crate.png and lamp.png.
void WriteMapPictures(const std::string& folder);
// The colour of the sheet's tile id as 0xRRGGBBAA.
std::uint32_t TileColor(int id);

// Tile data text for cells as the encoding writes it (base64 compressed, or CSV).
std::string EncodedCells(const std::vector<std::uint32_t>& cells, const std::string& encoding,
                         const std::string& compression);
// Base64 of bytes.
std::string Base64(const std::string& bytes);
// bytes compressed as zlib, gzip or zstd.
std::string Compressed(const std::string& bytes, const std::string& compression);
