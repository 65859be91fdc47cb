// Writes the map fuzzers' seeds: the tests' map in every encoding, as .tmj into DIR/tmj and as
// .tmx into DIR/tmx, with the external tileset of each format beside them.
#include "MapFiles.h"

#include <filesystem>
#include <fstream>

namespace {

void Write(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::filesystem::create_directories(root / "tmj");
    std::filesystem::create_directories(root / "tmx");
    const MapEncoding encodings[] = {{"csv", "", false},        {"base64", "", false},
                                     {"base64", "zlib", false}, {"base64", "gzip", false},
                                     {"base64", "zstd", false}, {"csv", "", true},
                                     {"base64", "zlib", true}};
    int n = 0;
    for (const MapEncoding& encoding : encodings) {
        Write(root / "tmj" / ("map" + std::to_string(n) + ".tmj"), TmjMap(encoding));
        Write(root / "tmx" / ("map" + std::to_string(n) + ".tmx"), TmxMap(encoding));
        ++n;
    }
    Write(root / "tmj" / "props.tsj", TsjTileset());
    Write(root / "tmx" / "props.tsx", TsxTileset());
    return 0;
}
