// What the sound fuzz targets share: fuzzed bytes made to pass the Ogg page checksums, which
// a fuzzer cannot find by itself, so that the Vorbis decoder behind them is what gets fuzzed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The bytes with the checksum of every whole Ogg page in them recomputed.
std::vector<unsigned char> WithGoodOggChecksums(const std::uint8_t* data, std::size_t size);
