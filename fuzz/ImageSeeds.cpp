// Writes the picture fuzzer's seeds into the folder given: the test pictures of every format and
// PNG colour type, whole and cut short.
#include "PictureBytes.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Replaces a file of the same name; binary mode keeps newline bytes from being translated on
// platforms that do so.
void Write(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: pinewhistle_image_seeds <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const RgbaPixels pattern = PatternPixels(9, 7, 3);
    std::vector<std::pair<std::string, std::string>> seeds = {
        {"encoded.png", EncodedPng(9, 7, pattern)},
        {"bottom-up.bmp", Bmp24Bytes(9, 7, pattern, false)},
        {"top-down.bmp", Bmp24Bytes(9, 7, pattern, true)},
        {"palette.bmp", Bmp8Bytes(3, 1, {2, 0, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"rgb.tga", TgaBytes(9, 7, pattern, false)},
        {"rgba.tga", TgaBytes(9, 7, pattern, true)},
        {"rle.tga", EncodedRleTga(9, 7, pattern)},
        {"baseline.jpg", EncodedJpeg(9, 7, pattern, 90)},
        {"frames.gif",
         GifBytes(3, 2, {0, 1, 2, 3, 2, 1}, {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9})},
    };
    // PNG colour type and bit depth: 0 is grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA. Each
    // pair is written both plain and interlaced.
    const std::vector<std::pair<int, int>> pngTypes = {{0, 1}, {0, 4}, {0, 16}, {2, 8}, {2, 16},
                                                       {3, 2}, {4, 8}, {6, 8},  {6, 16}};
    for (const auto& [colorType, bitDepth] : pngTypes) {
        for (const bool interlaced : {false, true}) {
            PngSpec spec{5, 5, colorType, bitDepth, interlaced, {}, {}, {}};
            const int channels = colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
            // The largest sample the depth can hold: 1 for 1 bit, 255 for 8, 65535 for 16.
            const unsigned top = (1u << bitDepth) - 1u;
            for (unsigned p = 0; p < 25; ++p) {
                std::vector<std::uint16_t> samples;
                for (int c = 0; c < channels; ++c) {
                    // Palette samples are indices, kept below 4 to match the four colours set
                    // below. Others are spread by pixel and channel and wrapped to the depth: at 8
                    // bits, pixel 10 of channel 1 gives 370 + 91 = 461, which wraps to 205.
                    samples.push_back(static_cast<std::uint16_t>(
                        colorType == 3 ? p % 4
                                       : (p * 37u + static_cast<unsigned>(c) * 91u) % (top + 1u)));
                }
                spec.samples.push_back(samples);
            }
            if (colorType == 3) {
                // Four RGB entries, then alpha for the first two: one clear, one half clear.
                // Entries without an alpha value count as opaque.
                spec.palette = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
                spec.transparency = {0, 128};
            }
            seeds.push_back({"type" + std::to_string(colorType) + "-depth" +
                                 std::to_string(bitDepth) + (interlaced ? "-interlaced" : "") +
                                 ".png",
                             PngBytes(spec)});
        }
    }
    for (const auto& [name, bytes] : seeds) {
        Write(folder / name, bytes);
        // The cut copy keeps the first two thirds, rounded down: 100 bytes leave 66. Multiplying
        // before dividing avoids losing more to rounding.
        Write(folder / (name + ".cut"), bytes.substr(0, bytes.size() * 2 / 3));
    }
    return 0;
}
