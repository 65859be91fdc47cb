// FrameImage: RGBA pictures and their PNG files (encoded and decoded by PngCodec).
#include "pinewhistle/testing/FrameImage.h"

#include "platform/Utf8Path.h"
#include "testing/PngCodec.h"

#include <cstddef>
#include <filesystem>
#include <fstream>

namespace pinewhistle {

namespace {

// Reads single pixels from an RGBA picture and moves whole pictures to and from PNG files. Loading
// reads the file's bytes and then decodes them; both ways of saving encode in memory first and
// then share WriteFile, so a picture that cannot be encoded leaves an existing file untouched.
// Failures return false with a sentence in problem.
constexpr std::size_t kChannels = 4;

} // namespace

SDL_Color FrameImage::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {0, 0, 0, 0};
    }
    // Widened before multiplying, so a large picture does not overflow int. At width 10, pixel (3,
    // 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::size_t index = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)) *
                              kChannels;
    // A picture filled in by hand may hold fewer bytes than its size says.
    if (index + kChannels > rgba.size()) {
        return {0, 0, 0, 0};
    }
    return {rgba[index], rgba[index + 1], rgba[index + 2], rgba[index + 3]};
}

bool FrameImage::LoadPng(const std::string& path, FrameImage& image, std::string& problem)
{
    std::vector<unsigned char> bytes;
    if (!png::ReadFile(path, bytes, problem)) {
        return false;
    }
    // Decoded into a local picture, so the caller's image keeps its content when decoding fails.
    FrameImage read;
    std::string reason;
    if (!png::Decode(bytes, read, reason)) {
        problem = "Refused picture " + path + ": " + reason;
        return false;
    }
    image = std::move(read);
    return true;
}

bool FrameImage::SavePng(const std::string& path, std::string& problem) const
{
    std::string bytes;
    if (!png::Encode(*this, bytes)) {
        problem = "Cannot encode a " + std::to_string(width) + " x " + std::to_string(height) +
                  " picture as PNG for " + path;
        return false;
    }
    return WriteFile(path, bytes, problem);
}

bool FrameImage::SaveAnimatedPng(const std::vector<FrameImage>& frames, int frameMs,
                                 const std::string& path, std::string& problem)
{
    std::string bytes;
    // The frame delay is a 16-bit field in an animated PNG; the range is tested first, so the
    // encoder never receives a value that would not fit.
    if (frameMs < 0 || frameMs > 0xFFFF || !png::EncodeAnimated(frames, frameMs, bytes)) {
        problem = "Cannot encode " + std::to_string(frames.size()) +
                  " frames (of one size, each shown 0 to 65535 ms) as an animated PNG for " + path;
        return false;
    }
    return WriteFile(path, bytes, problem);
}

bool FrameImage::WriteFile(const std::string& path, const std::string& bytes, std::string& problem)
{
    const std::filesystem::path where = PathFromUtf8(path);
    std::error_code ignored;
    // A bare file name has no parent, and there is no folder to make.
    if (where.has_parent_path()) {
        // A folder that cannot be made shows as the file that cannot be written.
        std::filesystem::create_directories(where.parent_path(), ignored);
    }
    std::ofstream out(where, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the test below also catches a disk that fills up
    // at the last moment.
    out.close();
    if (!out) {
        problem = "Cannot write " + path;
        return false;
    }
    return true;
}

} // namespace pinewhistle
