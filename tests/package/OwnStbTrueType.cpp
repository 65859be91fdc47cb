// The game's own stb_truetype, as a game that draws some text itself would compile it: in
// another configuration than the engine's (its own allocator, its own assertions), linked into
// the same program. The engine keeps its copy private, so both link side by side, whole-archive
// too, and each one's calls reach its own.
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

std::size_t allocations = 0;

void* CountedAllocate(std::size_t bytes)
{
    ++allocations;
    return std::malloc(bytes);
}

void Check(bool holds)
{
    if (!holds) {
        throw std::logic_error("the game's stb_truetype failed an assertion");
    }
}

} // namespace

#define STBTT_malloc(x, u) ((void)(u), CountedAllocate(x))
#define STBTT_free(x, u) ((void)(u), std::free(x))
#define STBTT_assert(x) Check(x)
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

// Rasterises the letter A of the font file at path with the game's own stb_truetype: true when
// it drew pixels and its own allocator was asked for the memory.
bool OwnStbTrueTypeDraws(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    stbtt_fontinfo font;
    if (bytes.empty() || stbtt_InitFont(&font, bytes.data(), 0) == 0) {
        return false;
    }
    const std::size_t allocationsBefore = allocations;
    int width = 0;
    int height = 0;
    unsigned char* bitmap =
        stbtt_GetCodepointBitmap(&font, 0.0f, stbtt_ScaleForPixelHeight(&font, 32.0f), 'A', &width,
                                 &height, nullptr, nullptr);
    bool lit = false;
    for (int i = 0; bitmap != nullptr && i < width * height; ++i) {
        lit = lit || bitmap[i] != 0;
    }
    stbtt_FreeBitmap(bitmap, nullptr);
    return lit && allocations > allocationsBefore;
}
