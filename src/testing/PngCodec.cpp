// PngCodec: stb_image and stb_image_write compiled here once with static linkage, so that a game
// linking its own copies of stb keeps them apart from the kit's. Third-party code: this file is
// built without the project's warnings.
#include "testing/PngCodec.h"

#include "core/ByteOrder.h"
#include "platform/RegularFile.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pinewhistle::png {

namespace {

constexpr int kChannels = 4;
constexpr const char* kSignature = "\x89PNG\r\n\x1a\n";

// The chunks, walked by their lengths as stb walks them: whether an IEND chunk comes before
// they run past the end, and whether the first image data chunk holds no bytes.
struct ChunkWalk {
    bool ended = false;
    bool emptyFirstData = false;
};

ChunkWalk WalkChunks(const std::vector<unsigned char>& bytes)
{
    constexpr std::size_t kChunkFrame = 12;
    ChunkWalk walk;
    bool seenData = false;
    std::size_t at = 8;
    while (at + kChunkFrame <= bytes.size()) {
        const std::uint64_t length = ReadBe32(bytes.data() + at);
        const unsigned char* type = bytes.data() + at + 4;
        if (std::memcmp(type, "IEND", 4) == 0) {
            walk.ended = true;
            return walk;
        }
        if (std::memcmp(type, "IDAT", 4) == 0 && !seenData) {
            seenData = true;
            walk.emptyFirstData = length == 0;
        }
        if (length > bytes.size() - at - kChunkFrame) {
            return walk;
        }
        at += kChunkFrame + static_cast<std::size_t>(length);
    }
    return walk;
}

void AppendBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// A chunk's length and CRC are big-endian.
void PutBigEndian(std::string& out, unsigned value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFFu);
    }
}

unsigned Crc32(const std::string& bytes)
{
    unsigned crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void PutChunk(std::string& out, const char* type, const std::string& data)
{
    const std::string typed = std::string(type, 4) + data;
    PutBigEndian(out, static_cast<unsigned>(data.size()));
    out += typed;
    PutBigEndian(out, Crc32(typed));
}

// The data of every chunk of one type in a PNG, concatenated.
std::string ChunkData(const std::string& png, const char* type)
{
    std::string data;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length =
            ReadBe32(reinterpret_cast<const unsigned char*>(png.data()) + at);
        if (png.compare(at + 4, 4, type) == 0) {
            data += png.substr(at + 8, length);
        }
        at += 12 + length;
    }
    return data;
}

} // namespace

bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& problem)
{
    std::string reason;
    if (!ReadRegularFile(path, FrameImage::kMaxFileBytes, bytes, reason)) {
        problem = "Cannot read " + path + ": " + reason;
        return false;
    }
    return true;
}

bool Size(const std::vector<unsigned char>& bytes, int& width, int& height, std::string& reason)
{
    constexpr std::size_t kHeaderEnd = 8 + 8 + 13;
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        reason = "not a PNG file";
        return false;
    }
    if (bytes.size() < kHeaderEnd || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        reason = bytes.size() < kHeaderEnd ? "truncated" : "damaged (no header first)";
        return false;
    }
    const std::uint32_t wide = ReadBe32(bytes.data() + 16);
    const std::uint32_t high = ReadBe32(bytes.data() + 20);
    if (wide == 0 || high == 0 || wide > FrameImage::kMaxSide || high > FrameImage::kMaxSide ||
        std::uint64_t{wide} * high > FrameImage::kMaxPixels) {
        reason = std::to_string(wide) + " x " + std::to_string(high) +
                 " pixels, none or more than a frame may have (" +
                 std::to_string(FrameImage::kMaxSide) + " a side, " +
                 std::to_string(FrameImage::kMaxPixels >> 20) + " Mi pixels)";
        return false;
    }
    width = static_cast<int>(wide);
    height = static_cast<int>(high);
    return true;
}

bool Decode(const std::vector<unsigned char>& bytes, FrameImage& image, std::string& reason)
{
    int width = 0;
    int height = 0;
    if (!Size(bytes, width, height, reason)) {
        return false;
    }
    // stb_image 2.27 copies a first image data chunk of no bytes from a buffer it has not made
    // yet (memcpy from null), and a file cut short fails in a token of its decoder's.
    const ChunkWalk walk = WalkChunks(bytes);
    if (walk.emptyFirstData) {
        reason = "damaged (an empty first image data chunk)";
        return false;
    }
    if (!walk.ended) {
        reason = "truncated";
        return false;
    }
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                            &height, &channels, kChannels);
    if (pixels == nullptr) {
        // stb's own words are tokens of its decoder; the kit says what it found.
        reason = "damaged";
        return false;
    }
    image.width = width;
    image.height = height;
    const std::size_t size =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels;
    image.rgba.assign(pixels, pixels + size);
    stbi_image_free(pixels);
    return true;
}

bool Encode(const FrameImage& image, std::string& bytes)
{
    bytes.clear();
    return stbi_write_png_to_func(AppendBytes, &bytes, image.width, image.height, kChannels,
                                  image.rgba.data(), image.width * kChannels) != 0;
}

bool EncodeAnimated(const std::vector<FrameImage>& frames, int frameMs, std::string& bytes)
{
    constexpr unsigned kMillisecondsPerSecond = 1000;
    bytes.assign("\x89PNG\r\n\x1a\n", 8);
    unsigned sequence = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        std::string png;
        if (frames[i].width != frames[0].width || frames[i].height != frames[0].height ||
            !Encode(frames[i], png)) {
            return false;
        }
        if (i == 0) {
            PutChunk(bytes, "IHDR", ChunkData(png, "IHDR"));
            std::string animation;
            PutBigEndian(animation, static_cast<unsigned>(frames.size()));
            PutBigEndian(animation, 0); // loops for ever
            PutChunk(bytes, "acTL", animation);
        }
        std::string control;
        PutBigEndian(control, sequence++);
        PutBigEndian(control, static_cast<unsigned>(frames[i].width));
        PutBigEndian(control, static_cast<unsigned>(frames[i].height));
        PutBigEndian(control, 0); // x offset
        PutBigEndian(control, 0); // y offset
        // The delay as a fraction of 16-bit parts, then no disposal and no blending.
        control += static_cast<char>((frameMs >> 8) & 0xFF);
        control += static_cast<char>(frameMs & 0xFF);
        control += static_cast<char>(kMillisecondsPerSecond >> 8);
        control += static_cast<char>(kMillisecondsPerSecond & 0xFF);
        control += std::string(2, '\0');
        PutChunk(bytes, "fcTL", control);
        const std::string image = ChunkData(png, "IDAT");
        if (i == 0) {
            PutChunk(bytes, "IDAT", image);
            continue;
        }
        std::string frameData;
        PutBigEndian(frameData, sequence++);
        PutChunk(bytes, "fdAT", frameData + image);
    }
    PutChunk(bytes, "IEND", "");
    return !frames.empty();
}

} // namespace pinewhistle::png
