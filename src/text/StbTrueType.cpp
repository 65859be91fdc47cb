// The single place where stb_truetype's implementation is compiled into the engine, private to
// this file (STBTT_STATIC), with the calls the rest of the engine makes through it and the
// allocator its outline reader uses: stb_truetype takes memory for every glyph outline it
// reads (and for each component of a composite glyph) and gives it back right after.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#define PINEWHISTLE_STB_ARENA 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PINEWHISTLE_STB_ARENA 0
#endif
#endif
#ifndef PINEWHISTLE_STB_ARENA
#define PINEWHISTLE_STB_ARENA 1
#endif

#if PINEWHISTLE_STB_ARENA
namespace {

// A bump arena per thread: an allocation moves the top, and the top goes back to the start
// whenever all that was taken has been given back, which happens after every glyph. Requests
// that do not fit go to malloc. Memory is given back on the thread that took it, as every
// caller in the engine does. Sanitizer builds leave it out, so that each block is checked.
constexpr std::size_t kArenaBytes = std::size_t{32} << 10;
constexpr std::size_t kAlignment = alignof(std::max_align_t);

struct Arena {
    std::unique_ptr<unsigned char[]> block;
    std::size_t top = 0;
    std::size_t live = 0;
};

thread_local Arena arena;

void* ArenaAllocate(std::size_t bytes)
{
    if (bytes <= kArenaBytes) {
        const std::size_t rounded = (bytes + kAlignment - 1) & ~(kAlignment - 1);
        if (rounded <= kArenaBytes - arena.top) {
            if (!arena.block) {
                arena.block.reset(new unsigned char[kArenaBytes]);
            }
            void* const memory = arena.block.get() + arena.top;
            arena.top += rounded;
            ++arena.live;
            return memory;
        }
    }
    return std::malloc(bytes);
}

void ArenaFree(void* memory)
{
    const auto address = reinterpret_cast<std::uintptr_t>(memory);
    const auto begin = reinterpret_cast<std::uintptr_t>(arena.block.get());
    if (arena.block && address >= begin && address < begin + kArenaBytes) {
        if (--arena.live == 0) {
            arena.top = 0;
        }
        return;
    }
    std::free(memory);
}

} // namespace

#define STBTT_malloc(x, u) ((void)(u), ArenaAllocate(x))
#define STBTT_free(x, u) ((void)(u), ArenaFree(x))
#endif

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
// The implementation is not guarded against a second inclusion.
#undef STB_TRUETYPE_IMPLEMENTATION

#include "text/StbTrueType.h"

namespace pinewhistle::stb {

int InitFont(stbtt_fontinfo* font, const unsigned char* data)
{
    return stbtt_InitFont(font, data, 0);
}

float ScaleForPixelHeight(const stbtt_fontinfo* font, float pixels)
{
    return stbtt_ScaleForPixelHeight(font, pixels);
}

void GetFontVMetrics(const stbtt_fontinfo* font, int* ascent, int* descent, int* lineGap)
{
    stbtt_GetFontVMetrics(font, ascent, descent, lineGap);
}

int FindGlyphIndex(const stbtt_fontinfo* font, int codepoint)
{
    return stbtt_FindGlyphIndex(font, codepoint);
}

void GetGlyphHMetrics(const stbtt_fontinfo* font, int glyph, int* advanceWidth,
                      int* leftSideBearing)
{
    stbtt_GetGlyphHMetrics(font, glyph, advanceWidth, leftSideBearing);
}

void GetGlyphBitmapBox(const stbtt_fontinfo* font, int glyph, float scaleX, float scaleY, int* x0,
                       int* y0, int* x1, int* y1)
{
    stbtt_GetGlyphBitmapBox(font, glyph, scaleX, scaleY, x0, y0, x1, y1);
}

int GetGlyphKernAdvance(const stbtt_fontinfo* font, int glyph1, int glyph2)
{
    return stbtt_GetGlyphKernAdvance(font, glyph1, glyph2);
}

int GetGlyphShape(const stbtt_fontinfo* font, int glyph, stbtt_vertex** vertices)
{
    return stbtt_GetGlyphShape(font, glyph, vertices);
}

void FreeShape(const stbtt_fontinfo* font, stbtt_vertex* vertices)
{
    stbtt_FreeShape(font, vertices);
}

} // namespace pinewhistle::stb
