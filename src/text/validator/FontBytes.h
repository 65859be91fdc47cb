// The validator's checked reads over a font file, and what its table checks hand to each other:
// the glyph of each code point and the extent of an outline.
#pragma once

#include "core/ByteOrder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace pinewhistle::validator {

using Bytes = std::vector<unsigned char>;

// The code points the engine draws: 0 to 255.
constexpr int kCodePoints = 256;
using CodePointGlyphs = std::array<int, kCodePoints>;

constexpr std::uint32_t Tag(const char (&text)[5])
{
    return std::uint32_t{static_cast<unsigned char>(text[0])} << 24 |
           std::uint32_t{static_cast<unsigned char>(text[1])} << 16 |
           std::uint32_t{static_cast<unsigned char>(text[2])} << 8 |
           std::uint32_t{static_cast<unsigned char>(text[3])};
}

// A byte range of the file. A read past its end yields 0 and marks the range failed, so a
// sequence of reads can be checked once at its end.
struct ByteRange {
    const Bytes* bytes = nullptr;
    std::uint64_t begin = 0;
    std::uint64_t size = 0;
    bool failed = false;

    bool Has(std::uint64_t offset, std::uint64_t length) const
    {
        return offset <= size && length <= size - offset;
    }

    // The part from offset to the end, or an empty failed range when offset lies beyond it.
    ByteRange From(std::uint64_t offset) const
    {
        if (offset > size) {
            return ByteRange{bytes, begin, 0, true};
        }
        return ByteRange{bytes, begin + offset, size - offset, false};
    }

    // The length bytes at offset, or null (and the range marked failed) where they run past its
    // end. Inside the file, which is under 1 GiB: the index fits size_t on every target.
    const unsigned char* At(std::uint64_t offset, std::uint64_t length)
    {
        if (!Has(offset, length)) {
            failed = true;
            return nullptr;
        }
        return bytes->data() + static_cast<std::size_t>(begin + offset);
    }
    std::uint8_t U8(std::uint64_t offset)
    {
        const unsigned char* at = At(offset, 1);
        return at != nullptr ? *at : 0;
    }
    std::int8_t S8(std::uint64_t offset) { return static_cast<std::int8_t>(U8(offset)); }
    std::uint16_t U16(std::uint64_t offset)
    {
        const unsigned char* at = At(offset, 2);
        return at != nullptr ? ReadBe16(at) : 0;
    }
    std::int16_t S16(std::uint64_t offset) { return static_cast<std::int16_t>(U16(offset)); }
    std::uint32_t U32(std::uint64_t offset)
    {
        const unsigned char* at = At(offset, 4);
        return at != nullptr ? ReadBe32(at) : 0;
    }
};

// What one glyph's outline costs and where its points lie, as stb_truetype builds it.
struct Outline {
    // Every vertex and control coordinate, and 0, which unused control fields hold.
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    std::uint64_t vertices = 0;
    std::uint64_t parts = 1;
    int depth = 0;

    void Include(int x, int y)
    {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
};

inline bool Within(int value, int limit)
{
    return std::abs(value) <= limit;
}

} // namespace pinewhistle::validator
