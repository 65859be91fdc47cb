// A tile layer's (or chunk's) cells from the text the file holds them in: comma-separated GIDs,
// or base64 of little-endian 32-bit GIDs, uncompressed or compressed with zlib, gzip or zstd.
// Each must give exactly the cells asked for: a stream that would decompress to more is stopped
// as soon as it passes them, so that a small file never takes more memory than its cells.
#pragma once

#include "pinewhistle/tiles/TileCell.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pinewhistle::LayerData {

// Comma-separated GIDs (spaces and line ends between them).
[[nodiscard]] bool FromCsv(std::string_view text, std::size_t count, std::vector<TileCell>& cells,
                           std::string& reason);
// Base64 text; compression is "", "zlib", "gzip" or "zstd".
[[nodiscard]] bool FromBase64(std::string_view text, std::string_view compression,
                              std::size_t count, std::vector<TileCell>& cells, std::string& reason);
// Base64 text's bytes (line ends and spaces skipped).
[[nodiscard]] bool DecodeBase64(std::string_view text, std::vector<unsigned char>& bytes,
                                std::string& reason);

} // namespace pinewhistle::LayerData
