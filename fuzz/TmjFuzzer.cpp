// libFuzzer target for Tiled's JSON maps and tilesets (.tmj, .tsj), seeded with the tests' maps.
#include "MapFuzzer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzMap(data, size, '{');
    return 0;
}
