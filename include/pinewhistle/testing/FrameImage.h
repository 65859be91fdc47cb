/// @struct pinewhistle::FrameImage
/// A picture as 8-bit RGBA, row after row from the top: a frame read back from the renderer, or
/// a PNG read from a file.
#pragma once

#include "pinewhistle/core/FileLimits.h"

#include <SDL3/SDL_pixels.h>
#include <SDL3/SDL_stdinc.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pinewhistle {

struct FrameImage {
    /// PNG files this large or larger are refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = FileLimits::kFramePng;
    /// The longest side of a picture read from a PNG (the largest texture's).
    static constexpr std::uint32_t kMaxSide = 16384;
    /// The most pixels of a picture read from a PNG (256 MiB as RGBA).
    static constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 26;

    /// Width in pixels.
    int width = 0;
    /// Height in pixels.
    int height = 0;
    /// width × height × 4 bytes: red, green, blue, alpha.
    std::vector<Uint8> rgba;

    /// The pixel at (x, y), its four bytes as a colour; transparent black {0, 0, 0, 0} for a
    /// point outside the picture (a frame read back from a window is opaque everywhere).
    SDL_Color Pixel(int x, int y) const;
    /// Reads a PNG file (any colour type, converted to RGBA). False with one line in problem,
    /// and image unchanged, when it cannot be read: a path that is no regular file (a folder, a
    /// FIFO, a device) is never opened, a file of kMaxFileBytes or more is never read, and a
    /// header claiming more than kMaxSide a side or kMaxPixels is refused before decoding.
    [[nodiscard]] static bool LoadPng(const std::string& path, FrameImage& image,
                                      std::string& problem);
    /// Writes the picture as a PNG file, making its folder first. False with one line in
    /// problem when it cannot be written.
    [[nodiscard]] bool SavePng(const std::string& path, std::string& problem) const;
    /// Writes frames of one size as an animated PNG (APNG) that loops, each frame shown for
    /// frameMs milliseconds (0..65535); readers without animation show the first. False with
    /// one line in problem when there are none, their sizes differ or the file cannot be written.
    [[nodiscard]] static bool SaveAnimatedPng(const std::vector<FrameImage>& frames, int frameMs,
                                              const std::string& path, std::string& problem);

private:
    [[nodiscard]] static bool WriteFile(const std::string& path, const std::string& bytes,
                                        std::string& problem);
};

} // namespace pinewhistle
