// VorbisHeaderCheck: gathers the header packets from the pages' segments, then walks the
// comment header's strings by their lengths and the setup header's codebooks bit by bit, as
// Vorbis I lays them out (its section 3.2.1, the codebook).
#include "audio/VorbisHeaderCheck.h"

#include "audio/OggPageCheck.h"
#include "core/ByteOrder.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pinewhistle {

namespace {

constexpr std::size_t kCommentPacket = 1;
constexpr std::size_t kSetupPacket = 2;
// The packet type and "vorbis" that begin a Vorbis header.
constexpr std::size_t kHeaderTagBytes = 7;

// The bytes of the packet with the given index, gathered across pages, or empty when the
// stream ends before it does.
std::vector<unsigned char> Packet(const unsigned char* bytes, std::size_t size, std::size_t index)
{
    std::vector<unsigned char> packet;
    std::size_t packetIndex = 0;
    for (std::size_t offset = 0; offset < size;) {
        const unsigned char* page = bytes + offset;
        const std::size_t pageSize = OggPageCheck::PageSize(page, size - offset);
        if (pageSize == 0) {
            break;
        }
        const std::size_t segments = page[OggPageCheck::kSegmentCountOffset];
        const unsigned char* body = page + OggPageCheck::kHeaderBytes + segments;
        for (std::size_t s = 0; s < segments; ++s) {
            const std::size_t length = page[OggPageCheck::kHeaderBytes + s];
            if (packetIndex == index) {
                packet.insert(packet.end(), body, body + length);
            }
            body += length;
            // A segment shorter than 255 bytes ends its packet.
            if (length < 255 && packetIndex++ == index) {
                return packet;
            }
        }
        offset += pageSize;
    }
    return {};
}

// Steps over a length and the bytes it counts; false when they do not fit.
bool SkipCounted(const std::vector<unsigned char>& packet, std::size_t& offset)
{
    if (packet.size() - offset < 4) {
        return false;
    }
    const std::size_t length = ReadLe32(packet.data() + offset);
    offset += 4;
    if (length > packet.size() - offset) {
        return false;
    }
    offset += length;
    return true;
}

bool IsHeader(const std::vector<unsigned char>& packet, unsigned char type)
{
    return packet.size() >= kHeaderTagBytes && packet[0] == type &&
           std::memcmp(packet.data() + 1, "vorbis", 6) == 0;
}

// Vorbis packs its setup header least significant bit first.
class BitReader {
public:
    explicit BitReader(const std::vector<unsigned char>& packet) : bytes(packet) {}

    // The next count bits (at most 32); false once the packet has run out.
    bool Read(int count, std::uint32_t& value)
    {
        if (static_cast<std::size_t>(count) > bytes.size() * 8 - position) {
            return false;
        }
        value = 0;
        for (int bit = 0; bit < count; ++bit, ++position) {
            const std::uint32_t set =
                (static_cast<std::uint32_t>(bytes[position / 8]) >> (position % 8)) & 1u;
            value |= set << bit;
        }
        return true;
    }
    bool Skip(std::uint64_t count)
    {
        if (count > bytes.size() * 8 - position) {
            return false;
        }
        position += static_cast<std::size_t>(count);
        return true;
    }

private:
    const std::vector<unsigned char>& bytes;
    std::size_t position = kHeaderTagBytes * 8;
};

// Bits needed to write n, Vorbis I's ilog.
int BitsFor(std::uint32_t n)
{
    int bits = 0;
    for (; n != 0; n >>= 1) {
        ++bits;
    }
    return bits;
}

// A lookup-1 codebook's values per dimension: the largest root with root^dimensions at most
// entries, from a floating-point guess that may fall one short.
double LookupRoot(std::uint32_t entries, std::uint32_t dimensions)
{
    const double guess = std::floor(std::exp(std::log(static_cast<double>(entries)) / dimensions));
    return std::pow(guess + 1.0, static_cast<double>(dimensions)) <= entries ? guess + 1.0 : guess;
}

// stb_vorbis casts (root + 1)^dimensions to int, which beyond int is undefined. A margin of one
// more covers the rounding of its single-precision steps.
bool LookupValuesFit(std::uint32_t entries, std::uint32_t dimensions)
{
    return std::pow(LookupRoot(entries, dimensions) + 2.0, static_cast<double>(dimensions)) <
           2147483648.0;
}

// stb_vorbis masks with (1 << length) - 1 in int, which overflows for a codeword of 31 bits
// (32 it refuses itself); no encoder writes codewords that long.
constexpr std::uint32_t kLongestCodeword = 30;

bool CodewordLengthsFit(BitReader& reader, std::uint32_t entries)
{
    std::uint32_t ordered = 0;
    std::uint32_t value = 0;
    if (!reader.Read(1, ordered)) {
        return false;
    }
    if (ordered != 0) {
        // Lengths rise by one from the first, each given to the next value entries.
        std::uint32_t length = 0;
        if (!reader.Read(5, length)) {
            return false;
        }
        for (std::uint32_t entry = 0; entry < entries; ++length) {
            if (!reader.Read(BitsFor(entries - entry), value) || value > entries - entry ||
                (value > 0 && length + 1 > kLongestCodeword)) {
                return false;
            }
            entry += value;
        }
        return true;
    }
    std::uint32_t sparse = 0;
    if (!reader.Read(1, sparse)) {
        return false;
    }
    for (std::uint32_t entry = 0; entry < entries; ++entry) {
        std::uint32_t present = 1;
        if ((sparse != 0 && !reader.Read(1, present)) ||
            (present != 0 && (!reader.Read(5, value) || value + 1 > kLongestCodeword))) {
            return false;
        }
    }
    return true;
}

bool CodebookFits(BitReader& reader)
{
    std::uint32_t sync = 0;
    std::uint32_t dimensions = 0;
    std::uint32_t entries = 0;
    std::uint32_t lookupType = 0;
    if (!reader.Read(24, sync) || sync != 0x564342 || !reader.Read(16, dimensions) ||
        !reader.Read(24, entries) || !CodewordLengthsFit(reader, entries) ||
        !reader.Read(4, lookupType)) {
        return false;
    }
    if (lookupType == 0) {
        return true;
    }
    std::uint32_t valueBits = 0;
    std::uint32_t unused = 0;
    if (lookupType > 2 || dimensions == 0 || !reader.Read(32, unused) || !reader.Read(32, unused) ||
        !reader.Read(4, valueBits) || !reader.Read(1, unused)) {
        return false;
    }
    if (lookupType == 1 && !LookupValuesFit(entries, dimensions)) {
        return false;
    }
    const std::uint64_t values = lookupType == 1
                                     ? static_cast<std::uint64_t>(LookupRoot(entries, dimensions))
                                     : std::uint64_t{entries} * dimensions;
    return reader.Skip(values * (valueBits + 1));
}

} // namespace

bool VorbisHeaderCheck::IsSafe(const unsigned char* bytes, std::size_t size, std::string& reason)
{
    if (!CommentsFit(bytes, size)) {
        reason = "its Vorbis comment header is damaged";
        return false;
    }
    if (!CodebooksFit(bytes, size)) {
        reason = "its Vorbis codebooks are damaged";
        return false;
    }
    return true;
}

bool VorbisHeaderCheck::CodebooksFit(const unsigned char* bytes, std::size_t size)
{
    const std::vector<unsigned char> packet = Packet(bytes, size, kSetupPacket);
    if (!IsHeader(packet, 5)) {
        return false;
    }
    BitReader reader(packet);
    std::uint32_t count = 0;
    if (!reader.Read(8, count)) {
        return false;
    }
    for (std::uint32_t book = 0; book <= count; ++book) {
        if (!CodebookFits(reader)) {
            return false;
        }
    }
    return true;
}

bool VorbisHeaderCheck::CommentsFit(const unsigned char* bytes, std::size_t size)
{
    const std::vector<unsigned char> packet = Packet(bytes, size, kCommentPacket);
    if (!IsHeader(packet, 3)) {
        return false;
    }
    std::size_t offset = kHeaderTagBytes;
    if (!SkipCounted(packet, offset) || packet.size() - offset < 4) {
        return false;
    }
    const std::uint32_t comments = ReadLe32(packet.data() + offset);
    offset += 4;
    for (std::uint32_t i = 0; i < comments; ++i) {
        if (!SkipCounted(packet, offset)) {
            return false;
        }
    }
    return true;
}

} // namespace pinewhistle
