// libFuzzer target: the fuzzed bytes are registered as a font through FontManager::LoadFont, from
// an in-memory file, and when accepted every byte value is rasterised at a few sizes.
#include "pinewhistle/systems/text/FontManager.h"
#include "systems/text/TextRasterizer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>

using namespace pinewhistle;

namespace {

// The extremes are refused before anything is drawn; they keep the refusal itself honest.
constexpr std::array<int, 5> kFontSizes{1, 13, 40, 1 << 24, INT_MAX};
constexpr SDL_Color kWhite{255, 255, 255, 255};

std::string EveryByteValue()
{
    std::string text;
    for (int value = 0; value < 256; ++value) {
        text.push_back(static_cast<char>(value));
    }
    return text;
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

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    // Every accepted font prints the working directory; a campaign prints millions of them.
    std::cout.rdbuf(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string text = EveryByteValue();
    const MemoryFile file(data, size);
    FontManager fonts;
    if (!fonts.LoadFont("Fuzzed", file.Path())) {
        return 0;
    }
    const stbtt_fontinfo* font = fonts.GetFont("Fuzzed");
    for (const int fontSize : kFontSizes) {
        TextBitmap bitmap;
        static_cast<void>(TextRasterizer::Rasterize(*font, text, fontSize, kWhite, bitmap));
    }
    return 0;
}
