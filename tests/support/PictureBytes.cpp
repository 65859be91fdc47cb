// PictureBytes: the formats' headers and pixel rows written out, CRCs and checksums included.
#include "PictureBytes.h"

#include <algorithm>
#include <array>

namespace {

// Builds small PNG, BMP, TGA and GIF files in strings, on top of helpers that append single bytes
// and little- or big-endian numbers. A PNG's samples are packed into scanlines pass by pass,
// wrapped in uncompressed zlib blocks and put into chunks with their CRCs. The BMP and TGA writers
// reorder the RGBA input to blue, green, red, and the GIF writer packs palette indices into codes
// of a fixed width. Callers must pass arrays that match the given width and height.
void Put8(std::string& out, unsigned value)
{
    out.push_back(static_cast<char>(value & 0xFF));
}

void PutLittle16(std::string& out, unsigned value)
{
    Put8(out, value);
    Put8(out, value >> 8);
}

void PutLittle32(std::string& out, std::uint32_t value)
{
    PutLittle16(out, value & 0xFFFF);
    PutLittle16(out, value >> 16);
}

void PutBig32(std::string& out, std::uint32_t value)
{
    Put8(out, value >> 24);
    Put8(out, value >> 16);
    Put8(out, value >> 8);
    Put8(out, value);
}

std::uint32_t Crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // The cast keeps a byte of 0x80 or more from being sign-extended and disturbing the upper
        // bits.
        crc ^= static_cast<std::uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            // Subtracting the low bit from zero gives all ones or all zeros, so the polynomial is
            // applied only when the bit shifted out was 1.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void PutChunk(std::string& out, const char* type, const std::string& data)
{
    // The length counts the data alone, while the CRC below also covers the four type letters.
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    PutBig32(out, Crc32(typed));
}

// zlib with stored blocks only: the bytes as they are, and their Adler-32.
std::string StoredZlib(const std::string& raw)
{
    // The two header bytes read as one big-endian number, 30721, must be a multiple of 31 (31 *
    // 991).
    std::string out("\x78\x01", 2);
    // The largest length that a stored block's 16-bit field can hold.
    constexpr std::size_t kBlock = 65535;
    std::size_t at = 0;
    // The body runs at least once, so empty input still gets the final block that the stream
    // needs.
    do {
        const std::size_t length = std::min(kBlock, raw.size() - at);
        // The low bit marks the last block and the zero bits above it mean stored. 70000 bytes
        // become a block of 65535 with 0 here, then one of 4465 with 1.
        Put8(out, at + length == raw.size() ? 1 : 0);
        PutLittle16(out, static_cast<unsigned>(length));
        // A stored block repeats its length with the bits inverted, as a check for the decoder.
        PutLittle16(out, static_cast<unsigned>(~length & 0xFFFF));
        out.append(raw, at, length);
        at += length;
    } while (at < raw.size());
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : raw) {
        // Both sums are reduced at every byte, so they cannot overflow. A single byte of 5 gives a
        // = 6 and b = 6, stored as 0x00060006.
        a = (a + static_cast<std::uint8_t>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(out, b << 16 | a);
    return out;
}

// One scanline of the given pixels (filter byte 0, samples packed most significant bit first).
std::string Scanline(const PngSpec& spec, const std::vector<int>& pixels)
{
    std::string row(1, '\0');
    unsigned bits = 0;
    int used = 0;
    for (const int pixel : pixels) {
        for (const std::uint16_t sample : spec.samples[static_cast<std::size_t>(pixel)]) {
            if (spec.bitDepth == 16) {
                Put8(row, sample >> 8u);
                Put8(row, sample);
            } else if (spec.bitDepth == 8) {
                Put8(row, sample);
            } else {
                // Depths of 1, 2 and 4 divide 8, so used reaches 8 exactly. At depth 2 the samples
                // 1, 2, 3, 0 make 0x6C. A sample must fit its depth, or it would spill into the
                // ones before it.
                bits = bits << spec.bitDepth | sample;
                used += spec.bitDepth;
                if (used == 8) {
                    Put8(row, bits);
                    bits = 0;
                    used = 0;
                }
            }
        }
    }
    if (used > 0) {
        // A row ends on a whole byte, with zeros in the unused low bits: 1, 0, 1 at depth 1
        // becomes 0xA0.
        Put8(row, bits << (8 - used));
    }
    return row;
}

// The first column and row of an interlace pass, and the steps between its pixels.
struct Pass {
    int x0, y0, dx, dy;
};

} // namespace

std::string PngBytes(const PngSpec& spec)
{
    constexpr std::array<Pass, 7> kAdam7{{{0, 0, 8, 8},
                                          {4, 0, 8, 8},
                                          {0, 4, 4, 8},
                                          {2, 0, 4, 4},
                                          {0, 2, 2, 4},
                                          {1, 0, 2, 2},
                                          {0, 1, 1, 2}}};
    // A picture that is not interlaced is treated as one pass that visits every pixel.
    const std::vector<Pass> passes = spec.interlaced
                                         ? std::vector<Pass>(kAdam7.begin(), kAdam7.end())
                                         : std::vector<Pass>{{0, 0, 1, 1}};
    std::string raw;
    for (const Pass& pass : passes) {
        for (int y = pass.y0; y < spec.height; y += pass.dy) {
            std::vector<int> pixels;
            for (int x = pass.x0; x < spec.width; x += pass.dx) {
                pixels.push_back(y * spec.width + x);
            }
            // A pass without columns must add nothing, not even a filter byte. In a picture 1
            // wide, the second pass starts at x 4 and so is left out altogether.
            if (!pixels.empty()) {
                raw += Scanline(spec, pixels);
            }
        }
    }
    std::string header;
    PutBig32(header, static_cast<std::uint32_t>(spec.width));
    PutBig32(header, static_cast<std::uint32_t>(spec.height));
    Put8(header, static_cast<unsigned>(spec.bitDepth));
    Put8(header, static_cast<unsigned>(spec.colorType));
    // Compression method and filter method, for both of which PNG defines only 0.
    Put8(header, 0);
    Put8(header, 0);
    Put8(header, spec.interlaced ? 1 : 0);

    std::string out("\x89PNG\r\n\x1a\n", 8);
    PutChunk(out, "IHDR", header);
    // PNG requires the palette before the transparency, and both before the image data.
    if (!spec.palette.empty()) {
        PutChunk(out, "PLTE", std::string(spec.palette.begin(), spec.palette.end()));
    }
    if (!spec.transparency.empty()) {
        PutChunk(out, "tRNS", std::string(spec.transparency.begin(), spec.transparency.end()));
    }
    PutChunk(out, "IDAT", StoredZlib(raw));
    PutChunk(out, "IEND", "");
    return out;
}

namespace {

std::string BmpHeader(int width, int height, int bitsPerPixel, std::uint32_t paletteBytes,
                      std::uint32_t pixelBytes, bool topDown)
{
    // The file header of 14 bytes and the info header of 40; the pixels start after these and the
    // palette.
    constexpr std::uint32_t kHeaders = 14 + 40;
    std::string out("BM");
    PutLittle32(out, kHeaders + paletteBytes + pixelBytes);
    PutLittle32(out, 0);
    PutLittle32(out, kHeaders + paletteBytes);
    PutLittle32(out, 40);
    PutLittle32(out, static_cast<std::uint32_t>(width));
    // A negative height tells the reader that rows run from the top; the cast stores it in two's
    // complement.
    PutLittle32(out, static_cast<std::uint32_t>(topDown ? -height : height));
    PutLittle16(out, 1);
    PutLittle16(out, static_cast<unsigned>(bitsPerPixel));
    PutLittle32(out, 0);
    PutLittle32(out, pixelBytes);
    PutLittle32(out, 2835);
    PutLittle32(out, 2835);
    // The number of palette entries, at four bytes each; 0 for a picture without a palette.
    PutLittle32(out, paletteBytes / 4);
    PutLittle32(out, 0);
    return out;
}

std::size_t At(int x, int y, int width)
{
    // Widened before multiplying, so that the offset of the pixel's red byte is not computed in
    // int.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x)) *
           4;
}

} // namespace

std::string Bmp24Bytes(int width, int height, const RgbaPixels& rgba, bool topDown)
{
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, rounded up to 16.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    std::string out =
        BmpHeader(width, height, 24, 0, static_cast<std::uint32_t>(rowBytes * height), topDown);
    for (int row = 0; row < height; ++row) {
        const int y = topDown ? row : height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const std::size_t p = At(x, y, width);
            Put8(out, rgba[p + 2]);
            Put8(out, rgba[p + 1]);
            Put8(out, rgba[p]);
        }
        out.append(static_cast<std::size_t>(rowBytes - width * 3), '\0');
    }
    return out;
}

std::string Bmp8Bytes(int width, int height, const std::vector<std::uint8_t>& indices,
                      const std::vector<std::uint8_t>& palette)
{
    const int rowBytes = (width + 3) / 4 * 4;
    // Each RGB triple grows to four bytes in the file: 12 bytes of palette become 16.
    const auto paletteBytes = static_cast<std::uint32_t>(palette.size() / 3 * 4);
    std::string out = BmpHeader(width, height, 8, paletteBytes,
                                static_cast<std::uint32_t>(rowBytes * height), false);
    for (std::size_t entry = 0; entry + 2 < palette.size(); entry += 3) {
        Put8(out, palette[entry + 2]);
        Put8(out, palette[entry + 1]);
        Put8(out, palette[entry]);
        Put8(out, 0);
    }
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            Put8(out, indices[static_cast<std::size_t>(y * width + x)]);
        }
        out.append(static_cast<std::size_t>(rowBytes - width), '\0');
    }
    return out;
}

std::string TgaBytes(int width, int height, const RgbaPixels& rgba, bool withAlpha)
{
    std::string out;
    Put8(out, 0);
    Put8(out, 0);
    // Type 2 is uncompressed true colour; the five zero bytes after it describe a colour map that
    // is not there.
    Put8(out, 2);
    out.append(5, '\0');
    PutLittle16(out, 0);
    PutLittle16(out, 0);
    PutLittle16(out, static_cast<unsigned>(width));
    PutLittle16(out, static_cast<unsigned>(height));
    Put8(out, withAlpha ? 32 : 24);
    // Bit 5: rows from the top; the low bits count alpha bits.
    Put8(out, withAlpha ? 0x28 : 0x00);
    for (int row = 0; row < height; ++row) {
        // This has to agree with bit 5 of the descriptor above, or the picture would decode upside
        // down.
        const int y = withAlpha ? row : height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const std::size_t p = At(x, y, width);
            Put8(out, rgba[p + 2]);
            Put8(out, rgba[p + 1]);
            Put8(out, rgba[p]);
            if (withAlpha) {
                Put8(out, rgba[p + 3]);
            }
        }
    }
    return out;
}

namespace {

// Image data of two-bit indices as literal LZW codes of three bits: a clear code before every
// two literals keeps the decoder's table from growing past three-bit codes.
std::string LiteralLzw(const std::vector<std::uint8_t>& indices)
{
    // With two-bit indices the values 0 to 3 are literals, so the clear and end codes are the next
    // two. Indices above 3 would be read as those codes.
    constexpr unsigned kClear = 4;
    constexpr unsigned kEnd = 5;
    std::vector<unsigned> codes;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i % 2 == 0) {
            codes.push_back(kClear);
        }
        codes.push_back(indices[i]);
    }
    codes.push_back(kEnd);
    std::string packed;
    unsigned bits = 0;
    int used = 0;
    for (const unsigned code : codes) {
        // GIF fills bytes from the lowest bit up. Indices 1, 2 give codes 4, 1, 2, 5: the first
        // three make 0x8C with one bit left over, and the end code completes 0x0A.
        bits |= code << used;
        used += 3;
        while (used >= 8) {
            Put8(packed, bits);
            bits >>= 8;
            used -= 8;
        }
    }
    if (used > 0) {
        Put8(packed, bits);
    }
    std::string out(1, '\x02');
    // The data is cut into sub-blocks of at most 255 bytes, each after its length; a length of 0
    // ends the list.
    for (std::size_t at = 0; at < packed.size(); at += 255) {
        const std::size_t length = std::min<std::size_t>(255, packed.size() - at);
        Put8(out, static_cast<unsigned>(length));
        out.append(packed, at, length);
    }
    Put8(out, 0);
    return out;
}

void PutGifFrame(std::string& out, int width, int height, const std::vector<std::uint8_t>& indices)
{
    Put8(out, 0x2C);
    PutLittle16(out, 0);
    PutLittle16(out, 0);
    PutLittle16(out, static_cast<unsigned>(width));
    PutLittle16(out, static_cast<unsigned>(height));
    // No flags: the frame has no colour table of its own and is not interlaced.
    Put8(out, 0);
    out += LiteralLzw(indices);
}

} // namespace

std::string GifBytes(int width, int height, const std::vector<std::uint8_t>& indices,
                     const std::vector<std::uint8_t>& palette)
{
    std::string out("GIF89a");
    PutLittle16(out, static_cast<unsigned>(width));
    PutLittle16(out, static_cast<unsigned>(height));
    // A global colour table of four entries.
    Put8(out, 0x81);
    Put8(out, 0);
    Put8(out, 0);
    // The header has announced four entries, so the palette must be exactly 12 bytes or what
    // follows is misread.
    out.append(palette.begin(), palette.end());
    PutGifFrame(out, width, height, indices);
    // The second frame is index 3 throughout, so it can be told from any first frame that uses
    // another index.
    std::vector<std::uint8_t> second(indices.size(), 3);
    PutGifFrame(out, width, height, second);
    Put8(out, 0x3B);
    return out;
}

RgbaPixels PatternPixels(int width, int height, std::uint8_t seed)
{
    RgbaPixels pixels(static_cast<std::size_t>(width * height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t p = At(x, y, width);
            // Sums outside 0 to 255 wrap in the cast. With seed 17, pixel (0, 0) is 17, 51, 255
            // with alpha 255.
            pixels[p] = static_cast<std::uint8_t>(seed + x * 37 + y * 11);
            pixels[p + 1] = static_cast<std::uint8_t>(seed * 3 + x * 5 + y * 53);
            pixels[p + 2] = static_cast<std::uint8_t>(255 - x * 19 - y * 7);
            // Alpha alternates between 128 and 255 like a chessboard, so neighbours in a row or
            // column differ in it.
            pixels[p + 3] = static_cast<std::uint8_t>(128 + ((x + y + seed) % 2) * 127);
        }
    }
    return pixels;
}

std::string WithGarbledImageData(std::string png)
{
    const std::size_t type = png.find("IDAT");
    const auto byteAt = [&](std::size_t at) {
        return std::size_t{static_cast<std::uint8_t>(png[at])};
    };
    // The chunk's big-endian length stands in the four bytes just before its type.
    const std::size_t length = (byteAt(type - 4) << 24) | (byteAt(type - 3) << 16) |
                               (byteAt(type - 2) << 8) | byteAt(type - 1);
    // Starts past the type and stops before the CRC, so the chunk can still be found and stepped
    // over.
    for (std::size_t at = type + 4; at < type + 4 + length; ++at) {
        png[at] = static_cast<char>(~png[at]);
    }
    return png;
}
