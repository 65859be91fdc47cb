// ImageDecoder: the header read first (stb_image's info), the limits, the completeness of the
// formats stb_image reads past their end, then the decode itself.
#include "graphics/images/ImageDecoder.h"

#include "core/ByteOrder.h"
#include "graphics/images/JpegPreflight.h"
#include "graphics/images/StbImage.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace pinewhistle {

namespace {

constexpr std::size_t kRgbaBytes = 4;
constexpr const char* kTruncated = "truncated";

// The bytes a BMP's pixel rows take after its pixel offset, for the uncompressed kinds; 0 for a
// compressed one (stb_image checks those as it goes).
std::uint64_t BmpPixelBytes(const std::uint8_t* bytes, std::size_t size, int width, int height)
{
    constexpr std::size_t kHeaderEnd = 30;
    if (size < kHeaderEnd + 4) {
        return 0;
    }
    const std::uint32_t headerSize = ReadLe32(bytes + 14);
    // The oldest header (OS/2's, 12 bytes) has 16-bit sides, which moves the depth forward.
    const std::uint32_t bitsPerPixel = ReadLe16(bytes + (headerSize == 12 ? 24 : 28));
    const std::uint32_t compression = headerSize >= 40 ? ReadLe32(bytes + 30) : 0;
    // BI_RGB and BI_BITFIELDS: rows of whole 32-bit words.
    if (compression != 0 && compression != 3) {
        return 0;
    }
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
    return rowBytes * static_cast<std::uint64_t>(height);
}

bool BmpComplete(const std::uint8_t* bytes, std::size_t size, int width, int height)
{
    if (size < 14) {
        return false;
    }
    const std::uint64_t pixelOffset = ReadLe32(bytes + 10);
    return pixelOffset + BmpPixelBytes(bytes, size, width, height) <= size;
}

// A TGA: header, image id, colour map, then the pixels, as they are or in run-length packets
// (a header byte, then one pixel repeated or that many pixels as they are). A packet that runs
// past the picture's last pixel is damage, which stb would take without a word.
const char* TgaProblem(const std::uint8_t* bytes, std::size_t size, int width, int height)
{
    constexpr std::size_t kHeaderBytes = 18;
    constexpr int kFirstRunLengthType = 9;
    const std::uint64_t idBytes = bytes[0];
    const std::uint64_t mapBytes =
        bytes[1] != 0 ? std::uint64_t{ReadLe16(bytes + 5)} * ((bytes[7] + 7u) / 8u) : 0;
    const std::uint64_t pixelBytes = (bytes[16] + 7u) / 8u;
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    std::uint64_t at = kHeaderBytes + idBytes + mapBytes;
    if (bytes[2] < kFirstRunLengthType) {
        return at + pixels * pixelBytes <= size ? nullptr : kTruncated;
    }
    for (std::uint64_t covered = 0; covered < pixels;) {
        if (at >= size) {
            return kTruncated;
        }
        const std::uint8_t packet = bytes[at++];
        const std::uint64_t count = (packet & 0x7Fu) + 1u;
        at += (packet & 0x80u) != 0 ? pixelBytes : count * pixelBytes;
        covered += count;
        if (covered > pixels) {
            return "damaged (a run-length packet runs past the picture's last pixel)";
        }
    }
    return at <= size ? nullptr : kTruncated;
}

// Skips a chain of data sub-blocks (a length byte, that many bytes) up to its empty block;
// false when the file ends first.
bool SkipSubBlocks(const std::uint8_t* bytes, std::size_t size, std::size_t& at)
{
    while (at < size) {
        const std::size_t length = bytes[at++];
        if (length == 0) {
            return true;
        }
        at += length;
    }
    return false;
}

// A GIF whose first image's data ends inside the file: header and screen descriptor, the global
// colour table, extensions, then the first image descriptor, its local colour table and its
// compressed data.
bool GifComplete(const std::uint8_t* bytes, std::size_t size)
{
    constexpr std::size_t kScreenEnd = 13;
    constexpr std::uint8_t kExtension = 0x21;
    constexpr std::uint8_t kImage = 0x2C;
    constexpr std::size_t kImageDescriptorBytes = 10;
    const auto tableBytes = [](std::uint8_t flags) {
        return (flags & 0x80u) != 0 ? std::size_t{3} << ((flags & 0x07u) + 1u) : 0;
    };
    if (size < kScreenEnd) {
        return false;
    }
    std::size_t at = kScreenEnd + tableBytes(bytes[10]);
    while (at < size && bytes[at] == kExtension) {
        at += 2;
        if (!SkipSubBlocks(bytes, size, at)) {
            return false;
        }
    }
    if (at >= size || bytes[at] != kImage || at + kImageDescriptorBytes > size) {
        return true; // stb refuses a file without an image by itself
    }
    at += kImageDescriptorBytes + tableBytes(bytes[at + 9]) + 1;
    return SkipSubBlocks(bytes, size, at);
}

bool IsPng(const std::uint8_t* bytes, std::size_t size)
{
    return size >= 8 && std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) == 0;
}

// stb_image 2.27 copies a first image data chunk of no bytes from a buffer it has not made yet
// (memcpy from null, undefined even for no bytes). The chunks are walked by their lengths, as
// stb walks them.
bool PngFirstDataChunkHasBytes(const std::uint8_t* bytes, std::size_t size)
{
    constexpr std::size_t kChunkFrame = 12;
    std::size_t at = 8;
    while (at + 8 <= size) {
        const std::uint32_t length = ReadBe32(bytes + at);
        if (std::memcmp(bytes + at + 4, "IDAT", 4) == 0) {
            return length > 0;
        }
        if (length > size - at - 8) {
            return true; // stb stops at a chunk that runs past the end
        }
        at += kChunkFrame + length;
    }
    return true;
}

// A PNG whose chunks, walked by their lengths, run past its end before its end chunk: stb would
// say so in a word of its decoder's.
bool PngComplete(const std::uint8_t* bytes, std::size_t size)
{
    constexpr std::size_t kChunkFrame = 12;
    std::size_t at = 8;
    while (at + kChunkFrame <= size) {
        const std::uint32_t length = ReadBe32(bytes + at);
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) {
            return true;
        }
        if (length > size - at - kChunkFrame) {
            return false;
        }
        at += kChunkFrame + length;
    }
    return false;
}

bool IsGif(const std::uint8_t* bytes, std::size_t size)
{
    return size >= 3 && std::memcmp(bytes, "GIF", 3) == 0;
}

// A JPEG's frame header (any start-of-frame marker) among the segments before its first scan.
bool JpegStatedSize(const std::uint8_t* bytes, std::size_t size, std::uint32_t& width,
                    std::uint32_t& height)
{
    constexpr std::uint8_t kStartOfScan = 0xDA;
    const auto isFrame = [](std::uint8_t marker) {
        return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
               marker != 0xCC;
    };
    std::size_t at = JpegPreflight::Start(bytes, size);
    while (at != 0 && at + 4 <= size && bytes[at] == 0xFF) {
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at; // a fill byte
            continue;
        }
        if (marker == kStartOfScan) {
            return false;
        }
        if (isFrame(marker) && at + 9 <= size) {
            height = ReadBe16(bytes + at + 5);
            width = ReadBe16(bytes + at + 7);
            return true;
        }
        at += std::size_t{2} + ReadBe16(bytes + at + 2);
    }
    return false;
}

// The size a PNG, GIF or JPEG header states, read as its format lays it out: stb's header
// reader refuses a size past its own limits as an unknown type, and the engine says the size.
bool StatedSize(const std::uint8_t* bytes, std::size_t size, std::uint32_t& width,
                std::uint32_t& height)
{
    constexpr std::size_t kPngHeaderEnd = 24;
    constexpr std::size_t kGifScreenEnd = 10;
    if (IsPng(bytes, size)) {
        if (size < kPngHeaderEnd || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
            return false;
        }
        width = ReadBe32(bytes + 16);
        height = ReadBe32(bytes + 20);
        return true;
    }
    if (IsGif(bytes, size)) {
        if (size < kGifScreenEnd) {
            return false;
        }
        width = ReadLe16(bytes + 6);
        height = ReadLe16(bytes + 8);
        return true;
    }
    return JpegStatedSize(bytes, size, width, height);
}

// The format's name, for a refusal that names what did not decode.
const char* FormatName(const std::uint8_t* bytes, std::size_t size)
{
    if (IsPng(bytes, size)) {
        return "PNG";
    }
    if (IsGif(bytes, size)) {
        return "GIF";
    }
    if (JpegPreflight::Start(bytes, size) > 0) {
        return "JPEG";
    }
    return size >= 2 && bytes[0] == 'B' && bytes[1] == 'M' ? "BMP" : "TGA";
}

// The largest block stb needs for a picture of this size: a 16-bit PNG's rows, eight bytes a
// pixel and a filter byte a row, with room for its zlib stream's final doubling. Anything larger
// is a stream that expands past the picture, or a chunk longer than its file.
std::size_t MaxBlockFor(int width, int height)
{
    constexpr std::size_t kWidestPixel = 8;
    constexpr std::size_t kSlack = std::size_t{1} << 20;
    const std::size_t rows = static_cast<std::size_t>(width) * kWidestPixel + 1;
    return 2 * rows * static_cast<std::size_t>(height) + kSlack;
}

} // namespace

bool ImageDecoder::CheckSize(int width, int height, Limits limits, std::string& reason)
{
    if (width <= 0 || height <= 0) {
        reason = "zero width or height";
        return false;
    }
    if (width > limits.maxSide || height > limits.maxSide) {
        reason = std::to_string(width) + " x " + std::to_string(height) +
                 " pixels, longer than the renderer's largest texture side of " +
                 std::to_string(limits.maxSide);
        return false;
    }
    const std::uint64_t decoded =
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * kRgbaBytes;
    if (decoded > limits.maxBytes) {
        reason = std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
                 std::to_string(limits.maxBytes >> 20) + " MiB decoded";
        return false;
    }
    return true;
}

const char* ImageDecoder::Incomplete(const std::uint8_t* bytes, std::size_t size, int width,
                                     int height)
{
    if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        return BmpComplete(bytes, size, width, height) ? nullptr : kTruncated;
    }
    if (JpegPreflight::Start(bytes, size) > 0) {
        return JpegPreflight::Complete(bytes, size) ? nullptr : kTruncated;
    }
    if (IsGif(bytes, size)) {
        return GifComplete(bytes, size) ? nullptr : kTruncated;
    }
    if (IsPng(bytes, size)) {
        return PngComplete(bytes, size) ? nullptr : kTruncated;
    }
    // stb_image tries TGA last, for lack of a signature: whatever is none of the others.
    return size >= 18 ? TgaProblem(bytes, size, width, height) : nullptr;
}

bool ImageDecoder::RefuseUnread(const std::uint8_t* bytes, std::size_t size, Limits limits,
                                std::string& reason)
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!StatedSize(bytes, size, width, height)) {
        reason = IsPng(bytes, size) || IsGif(bytes, size) || JpegPreflight::Start(bytes, size) > 0
                     ? kTruncated
                     : "not a picture the engine reads (unknown format)";
        return false;
    }
    constexpr std::uint32_t kLargest = INT_MAX;
    if (!CheckSize(static_cast<int>(std::min(width, kLargest)),
                   static_cast<int>(std::min(height, kLargest)), limits, reason)) {
        return false;
    }
    reason = std::string("damaged (its ") + FormatName(bytes, size) + " header does not decode)";
    return false;
}

bool ImageDecoder::Decode(const std::uint8_t* bytes, std::size_t size, Limits limits,
                          DecodedImage& out, std::string& reason)
{
    int width = 0;
    int height = 0;
    if (size == 0) {
        reason = "empty";
        return false;
    }
    // Before the header is read: stb reads the tables that come before a JPEG's frame header.
    if (const char* hazard = JpegPreflight::Hazard(bytes, size)) {
        reason = std::string("damaged (") + hazard + ")";
        return false;
    }
    if (IsPng(bytes, size) && !PngFirstDataChunkHasBytes(bytes, size)) {
        reason = "damaged (an empty first image data chunk)";
        return false;
    }
    if (!stb::Info(bytes, size, width, height)) {
        return RefuseUnread(bytes, size, limits, reason);
    }
    // stb_image's header reader gives a top-down BMP's height as stored, negative; its decoder
    // turns it round.
    if (height < 0 && height > INT_MIN) {
        height = -height;
    }
    if (!CheckSize(width, height, limits, reason)) {
        return false;
    }
    if (const char* problem = Incomplete(bytes, size, width, height)) {
        reason = problem;
        return false;
    }

    int decodedWidth = 0;
    int decodedHeight = 0;
    DecodedPixels decoded(
        stb::DecodeRgba(bytes, size, MaxBlockFor(width, height), decodedWidth, decodedHeight));
    if (!decoded) {
        // stb's own reasons are its decoder's tokens; the engine names the format instead.
        reason = std::string("damaged (its ") + FormatName(bytes, size) + " data does not decode)";
        return false;
    }
    // The decoder read the header again; what it found is what the pixels hold.
    if (!CheckSize(decodedWidth, decodedHeight, limits, reason)) {
        return false;
    }
    out.width = decodedWidth;
    out.height = decodedHeight;
    out.pixels = std::move(decoded);
    return true;
}

} // namespace pinewhistle
