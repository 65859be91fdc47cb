// JpegPreflight: one pass over the markers. stb_image 2.27 writes past a Huffman table whose
// counts add up to more than its 256 symbols; reads past one when a table holds 256 codes of at
// most 9 bits (its fast lookup takes symbol 255 for "none"); and decodes with a table no segment
// defined from memory it never initialised, which can send a symbol index anywhere.
#include "graphics/images/JpegPreflight.h"

#include <algorithm>
#include <array>

namespace pinewhistle {

namespace {

constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kProgressiveFrame = 0xC2;
constexpr std::uint8_t kDefineHuffmanTables = 0xC4;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr int kMaxSymbols = 256;
constexpr int kFastBits = 9;
constexpr int kTableSlots = 4;

// Markers without a length: fill, stuffing, TEM, the restarts, start and end of image.
bool Standalone(std::uint8_t marker)
{
    return marker == 0xFF || marker == 0x00 || marker == 0x01 ||
           (marker >= 0xD0 && marker <= kEndOfImage);
}

} // namespace

struct JpegPreflight::Walk {
    const std::uint8_t* bytes;
    std::size_t size;
    bool progressive = false;
    // Which DC (0) and AC (1) tables a segment has defined so far.
    std::array<std::array<bool, kTableSlots>, 2> defined{};

    // The byte at, or 0 past the end, as stb reads it.
    std::uint8_t At(std::size_t at) const { return at < size ? bytes[at] : 0; }
};

std::size_t JpegPreflight::Start(const std::uint8_t* bytes, std::size_t size)
{
    std::size_t at = 0;
    while (at < size && bytes[at] == 0xFF) {
        ++at;
    }
    return at > 0 && at < size && bytes[at] == kStartOfImage ? at + 1 : 0;
}

bool JpegPreflight::Complete(const std::uint8_t* bytes, std::size_t size)
{
    for (std::size_t at = size; at >= 2; --at) {
        if (bytes[at - 2] == 0xFF && bytes[at - 1] == kEndOfImage) {
            return true;
        }
    }
    return false;
}

// stb reads a table while the segment has a byte left, its counts past the end too.
const char* JpegPreflight::CheckTables(Walk& walk, std::size_t begin, std::size_t end)
{
    for (std::size_t table = begin; table < end;) {
        const int tableClass = walk.At(table) >> 4;
        const int slot = walk.At(table) & 15;
        int symbols = 0;
        int shortCodes = 0;
        for (int length = 1; length <= 16; ++length) {
            const int count = walk.At(table + static_cast<std::size_t>(length));
            symbols += count;
            shortCodes += length <= kFastBits ? count : 0;
        }
        if (symbols > kMaxSymbols) {
            return "a Huffman table of more than 256 codes";
        }
        if (shortCodes >= kMaxSymbols) {
            return "a Huffman table of 256 short codes";
        }
        if (tableClass <= 1 && slot < kTableSlots) {
            walk.defined[static_cast<std::size_t>(tableClass)][static_cast<std::size_t>(slot)] =
                true;
        }
        table += 17 + static_cast<std::size_t>(symbols);
    }
    return nullptr;
}

// The tables a scan decodes with: DC and AC in a sequential file; in a progressive one, DC for a
// first DC scan, none for a DC refinement, AC for an AC scan.
const char* JpegPreflight::CheckScan(const Walk& walk, std::size_t begin, std::size_t length)
{
    const int components = walk.At(begin);
    // stb refuses a scan header of another length itself.
    if (length != 6 + 2 * static_cast<std::size_t>(components) || components < 1 ||
        components > 4) {
        return nullptr;
    }
    const std::size_t after = begin + 1 + 2 * static_cast<std::size_t>(components);
    const int spectralStart = walk.At(after);
    const int approximationHigh = walk.At(after + 2) >> 4;
    const bool usesDc = !walk.progressive || (spectralStart == 0 && approximationHigh == 0);
    const bool usesAc = !walk.progressive || spectralStart > 0;
    for (int component = 0; component < components; ++component) {
        const int selectors = walk.At(begin + 2 + 2 * static_cast<std::size_t>(component));
        const int dc = selectors >> 4;
        const int ac = selectors & 15;
        const bool dcMissing = dc < kTableSlots && !walk.defined[0][static_cast<std::size_t>(dc)];
        const bool acMissing = ac < kTableSlots && !walk.defined[1][static_cast<std::size_t>(ac)];
        if ((usesDc && dcMissing) || (usesAc && acMissing)) {
            return "a scan with a Huffman table never defined";
        }
    }
    return nullptr;
}

const char* JpegPreflight::Hazard(const std::uint8_t* bytes, std::size_t size)
{
    std::size_t at = Start(bytes, size);
    if (at == 0) {
        return nullptr;
    }
    Walk walk{bytes, size};
    while (at + 1 < size) {
        if (bytes[at] != 0xFF) {
            ++at; // stb skips whatever stands between segments
            continue;
        }
        const std::uint8_t marker = bytes[at + 1];
        if (Standalone(marker)) {
            ++at;
            continue;
        }
        const std::size_t length = std::size_t{walk.At(at + 2)} << 8 | walk.At(at + 3);
        const std::size_t end = std::min(size, at + 2 + length);
        const std::size_t begin = at + 4;
        const char* hazard = nullptr;
        if (marker == kDefineHuffmanTables) {
            hazard = CheckTables(walk, begin, end);
        } else if (marker == kStartOfScan) {
            hazard = CheckScan(walk, begin, length);
        } else if (marker == 0xC0 || marker == 0xC1 || marker == kProgressiveFrame) {
            walk.progressive = marker == kProgressiveFrame;
        }
        if (hazard != nullptr) {
            return hazard;
        }
        at = std::max(end, at + 2);
    }
    return nullptr;
}

} // namespace pinewhistle
