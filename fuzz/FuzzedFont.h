// What the font fuzz targets share: the fuzzed bytes as a file the registry opens like any other,
// and the texts and sizes they are measured and drawn at.
#pragma once

#include "Utf8Text.h"
#include "pinewhistle/text/FontManager.h"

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

// For the UTF-8 path: code points spread over all of Unicode (a few from every plane, so that
// each cmap format is searched far from its first entries), every Latin-1 one, Greek and
// Cyrillic, ill-formed sequences, newlines and runs of spaces.
inline const std::u8string& Utf8Sample()
{
    static const std::u8string text = [] {
        std::u8string utf8 = u8"AV To Wa \u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac "
                             u8"\u041f\u0440\u0438\u0432\u0435\u0442\n\n  wrap  me \uFFFD";
        for (const char8_t byte : {0xC0, 0xAF, 0xED, 0xA0, 0x80, 0xF4, 0x90, 0xE2, 0x82}) {
            utf8.push_back(byte);
        }
        for (char32_t c = 0x20; c <= 0xFF; ++c) {
            AppendUtf8(utf8, c);
        }
        // Surrogates are not code points a UTF-8 text can hold; the stride steps over them.
        for (char32_t c = 0x100; c <= 0x10FFFF; c += 4093) {
            if (c < 0xD800 || c > 0xDFFF) {
                AppendUtf8(utf8, c);
            }
        }
        return utf8;
    }();
    return text;
}

// Registers the fuzzed bytes as a font through the registry, from an in-memory file: the record,
// or null when the registry refuses them. The record lives as long as fonts.
const stbtt_fontinfo* RegisterFuzzedFont(pinewhistle::FontManager& fonts, const std::uint8_t* data,
                                         std::size_t size);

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
