// The shared body of the .tmj and .tmx fuzzers: the engine's own map reader on the fuzzed bytes.
#include "MapFuzzer.h"

#include "tiles/MapReader.h"

#include <string>
#include <vector>

using namespace pinewhistle;

void FuzzMap(const std::uint8_t* data, std::size_t size, char first)
{
    std::vector<unsigned char> bytes(data, data + size);
    if (bytes.empty() || (bytes[0] != '{' && bytes[0] != '<')) {
        bytes.insert(bytes.begin(), static_cast<unsigned char>(first));
    }
    MapReader reader([&bytes](const std::string&, std::vector<unsigned char>& out, std::string&) {
        out = bytes;
        return true;
    });
    TileMap map;
    std::string reason;
    static_cast<void>(reader.ReadMap(bytes, "maps/fuzzed.tmj", map, reason));
}
