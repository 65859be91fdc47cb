// What the font fuzz targets share: the fuzzed bytes as a file the registry opens like any other,
// and the texts and sizes they are measured and drawn at.
#pragma once

#include "pinewhistle/systems/text/FontManager.h"

#include <stb/stb_truetype.h>

#include <SDL3/SDL.h>

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

// The sizes the engine is asked for: ordinary ones, and extremes and sizes of 0 or less that
// must be refused before stb_truetype is asked anything.
constexpr std::array<int, 8> kFuzzFontSizes{1, 13, 40, 0, -1, INT_MIN, 1 << 24, INT_MAX};
constexpr SDL_Color kFuzzWhite{255, 255, 255, 255};

inline const std::string& EveryByteValue()
{
    static const std::string text = [] {
        std::string bytes;
        for (int value = 0; value < 256; ++value) {
            bytes.push_back(static_cast<char>(value));
        }
        return bytes;
    }();
    return text;
}

// Registers the fuzzed bytes as a font through the registry, from an in-memory file: the record,
// or null when the registry refuses them. The record lives as long as fonts.
const stbtt_fontinfo* RegisterFuzzedFont(pinewhistle::FontManager& fonts, const std::uint8_t* data,
                                         std::size_t size);

// Registers the fuzzed bytes and, when the registry accepts them, calls use(font, fontSize) for
// each of the sizes.
template <typename Use> void ForEachFuzzSize(const std::uint8_t* data, std::size_t size, Use use)
{
    pinewhistle::FontManager fonts;
    const stbtt_fontinfo* font = RegisterFuzzedFont(fonts, data, size);
    if (font == nullptr) {
        return;
    }
    for (const int fontSize : kFuzzFontSizes) {
        use(*font, fontSize);
    }
}

// A file that lives in memory only, so the registry reads the bytes exactly as from disk.
class MemoryFile {
public:
    explicit MemoryFile(const std::uint8_t* data, std::size_t size)
        : fd(memfd_create("pinewhistle-fuzz-font", MFD_CLOEXEC))
    {
        std::size_t written = 0;
        while (fd >= 0 && written < size) {
            const ssize_t n = write(fd, data + written, size - written);
            if (n <= 0) {
                break;
            }
            written += static_cast<std::size_t>(n);
        }
    }
    ~MemoryFile()
    {
        if (fd >= 0) {
            close(fd);
        }
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd); }

private:
    int fd;
};
