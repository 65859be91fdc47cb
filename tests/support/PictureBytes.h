// Picture files made by the tests: PNG, BMP, TGA and GIF written byte by byte from the formats'
// own rules (PNG with stored zlib blocks, GIF with literal-only LZW), so that the pixels a
// decoder must give are known without it, and compressed files from stb_image_write.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A picture file's bytes as the registries' LoadFromMemory takes them.
inline std::span<const unsigned char> AsBytes(const std::string& file)
{
    return {reinterpret_cast<const unsigned char*>(file.data()), file.size()};
}

// RGBA bytes, four per pixel, rows top to bottom.
using RgbaPixels = std::vector<std::uint8_t>;

struct PngSpec {
    int width = 0;
    int height = 0;
    // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA.
    int colorType = 6;
    int bitDepth = 8;
    bool interlaced = false;
    // Each pixel's samples in the colour type's order (one index for a palette).
    std::vector<std::vector<std::uint16_t>> samples;
    // RGB triples, and the alphas of the first entries; for grey and RGB, tRNS's colour key.
    std::vector<std::uint8_t> palette;
    std::vector<std::uint8_t> transparency;
};

std::string PngBytes(const PngSpec& spec);
// An uncompressed bottom-up BMP of 24 bits a pixel, or top-down when topDown is set.
std::string Bmp24Bytes(int width, int height, const RgbaPixels& rgba, bool topDown);
// An uncompressed BMP of 8-bit palette indices; palette holds RGB triples.
std::string Bmp8Bytes(int width, int height, const std::vector<std::uint8_t>& indices,
                      const std::vector<std::uint8_t>& palette);
// An uncompressed TGA: 24-bit bottom-up, or 32-bit with alpha, top-down.
std::string TgaBytes(int width, int height, const RgbaPixels& rgba, bool withAlpha);
// A GIF whose first frame is indices into palette (RGB triples, four entries), with a second
// frame that must not be shown.
std::string GifBytes(int width, int height, const std::vector<std::uint8_t>& indices,
                     const std::vector<std::uint8_t>& palette);

// stb_image_write's files of the same pixels (the JPEG is lossy).
std::string EncodedPng(int width, int height, const RgbaPixels& rgba);
std::string EncodedRleTga(int width, int height, const RgbaPixels& rgba);
std::string EncodedJpeg(int width, int height, const RgbaPixels& rgba, int quality);
std::string EncodedBmp(int width, int height, const RgbaPixels& rgba);
// The PNG with every byte of its first image data chunk inverted, its chunks kept whole (stb_image
// checks no CRC): a header that reads as before over compressed data that does not decode.
std::string WithGarbledImageData(std::string png);

// A copy of a picture's pixels, to compare.
inline RgbaPixels Copied(std::span<const std::uint8_t> pixels)
{
    return {pixels.begin(), pixels.end()};
}

// A picture with a different colour and alpha in every pixel, for drawing tests.
RgbaPixels PatternPixels(int width, int height, std::uint8_t seed);
