// WithGoodOggChecksums: walks the pages as the page check does and rewrites each checksum.
#include "FuzzedOgg.h"

#include "audio/OggPageCheck.h"

using pinewhistle::OggPageCheck;

std::vector<unsigned char> WithGoodOggChecksums(const std::uint8_t* data, std::size_t size)
{
    std::vector<unsigned char> bytes(data, data + size);
    std::size_t offset = 0;
    while (offset < size) {
        unsigned char* page = bytes.data() + offset;
        const std::size_t pageSize = OggPageCheck::PageSize(page, size - offset);
        // No whole page starts here, so the rest stays as it came; going on with a size of 0 would
        // loop forever.
        if (pageSize == 0) {
            break;
        }
        const std::uint32_t crc = OggPageCheck::PageChecksum(page, pageSize);
        // Stored lowest byte first, as Ogg requires: 0x11223344 becomes 44 33 22 11.
        for (std::size_t i = 0; i < 4; ++i) {
            page[OggPageCheck::kChecksumOffset + i] = static_cast<unsigned char>(crc >> (8 * i));
        }
        offset += pageSize;
    }
    return bytes;
}
