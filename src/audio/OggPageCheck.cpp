// OggPageCheck: walks an Ogg file page by page and checks each one's framing and checksum.
#include "audio/OggPageCheck.h"

#include "core/ByteOrder.h"

#include <array>
#include <cstring>

namespace pinewhistle {

namespace {

constexpr unsigned char kContinued = 0x01;
constexpr unsigned char kFirstPage = 0x02;
constexpr unsigned char kLastPage = 0x04;
constexpr std::size_t kFlagsOffset = 5;
constexpr std::size_t kSerialOffset = 14;

// Ogg's checksum: CRC-32 with the polynomial 0x04C11DB7, not reflected, starting at zero.
constexpr std::array<std::uint32_t, 256> MakeChecksumTable()
{
    // Entry i is what the byte i leaves after its eight bits are shifted out at the top. For i = 1
    // the bit reaches the top after seven shifts and the eighth gives 0x04C11DB7.
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit) {
            r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04C11DB7u : r << 1;
        }
        table[i] = r;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kChecksumTable = MakeChecksumTable();

} // namespace

std::size_t OggPageCheck::PageSize(const unsigned char* bytes, std::size_t size)
{
    // The length is tested first because the lines below read up to byte 26. Byte 4 is the version
    // of the page format, of which only 0 is accepted.
    if (size < kHeaderBytes || std::memcmp(bytes, "OggS", 4) != 0 || bytes[4] != 0) {
        return 0;
    }
    const std::size_t segments = bytes[kSegmentCountOffset];
    if (size < kHeaderBytes + segments) {
        return 0;
    }
    // Each table entry is a length from 0 to 255. Entries 255, 255 and 10 make a body of 520 bytes
    // and a page of 27 + 3 + 520 = 550.
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) {
        body += bytes[kHeaderBytes + i];
    }
    const std::size_t whole = kHeaderBytes + segments + body;
    return whole <= size ? whole : 0;
}

std::uint32_t OggPageCheck::PageChecksum(const unsigned char* page, std::size_t size)
{
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // The stored checksum was computed while its own four bytes, 22 to 25, were zero, so they
        // have to count as zero here too.
        const bool inField = i >= kChecksumOffset && i < kChecksumOffset + 4;
        const unsigned char byte = inField ? 0 : page[i];
        crc = (crc << 8) ^ kChecksumTable[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

bool OggPageCheck::IsWellFormed(const unsigned char* bytes, std::size_t size, std::string& reason)
{
    std::size_t offset = 0;
    unsigned char flags = 0;
    while (offset < size) {
        const unsigned char* page = bytes + offset;
        // A size other than 0 guarantees that the whole header is there, which the reads of
        // checksum, flags and serial number below rely on.
        const std::size_t pageSize = PageSize(page, size - offset);
        if (pageSize == 0) {
            reason = "an Ogg page is damaged or cut short";
            return false;
        }
        if (PageChecksum(page, pageSize) != ReadLe32(page + kChecksumOffset)) {
            reason = "an Ogg page fails its checksum";
            return false;
        }
        flags = page[kFlagsOffset];
        const bool first = offset == 0;
        // The first-page flag must be set at offset 0 and nowhere else: a second one would begin
        // another stream. A first page can't continue a packet either, as none came before it.
        if (first != ((flags & kFirstPage) != 0) || (first && (flags & kContinued) != 0)) {
            reason = "not a single Ogg stream";
            return false;
        }
        // Only equality matters, so the serial numbers are compared as raw bytes, whatever their
        // order.
        if (!first && std::memcmp(page + kSerialOffset, bytes + kSerialOffset, 4) != 0) {
            reason = "more than one Ogg stream";
            return false;
        }
        offset += pageSize;
        if ((flags & kLastPage) != 0 && offset != size) {
            reason = "data after the end of the Ogg stream";
            return false;
        }
    }
    // Empty input never enters the loop and is caught by offset 0. Otherwise flags still holds
    // those of the final page, which must be marked as the last.
    if (offset == 0 || (flags & kLastPage) == 0) {
        reason = "the Ogg stream is cut short";
        return false;
    }
    return true;
}

} // namespace pinewhistle
