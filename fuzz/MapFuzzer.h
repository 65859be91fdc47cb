// What the two map fuzzers share: the fuzzed bytes read as a whole map by the reader a game's
// load uses, with every external tileset the map names read from the same bytes (a map that
// names itself, or a tileset that is the input), so that one input reaches both readers' map and
// tileset paths and the finishing checks.
#pragma once

#include <cstddef>
#include <cstdint>

// Reads data as a map whose first character is forced to first ('{' or '<'), so that each
// fuzzer keeps to its format.
void FuzzMap(const std::uint8_t* data, std::size_t size, char first);
