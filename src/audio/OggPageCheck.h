// The page structure of an Ogg file, checked before any decoder reads it: the file is one
// logical stream of whole pages from its first byte to its last, each with a good checksum,
// begun by a first page and ended by a last one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pinewhistle {

class OggPageCheck {
public:
    // Bytes of a page header before its segment table (whose length is the header's last byte).
    static constexpr std::size_t kHeaderBytes = 27;
    // Where the header keeps the number of segments in its segment table.
    static constexpr std::size_t kSegmentCountOffset = 26;
    // Where the header keeps the page's checksum.
    static constexpr std::size_t kChecksumOffset = 22;

    // True when the bytes are a well-formed single Ogg stream; otherwise reason says what is
    // wrong in a few words.
    [[nodiscard]] static bool IsWellFormed(const unsigned char* bytes, std::size_t size,
                                           std::string& reason);
    // The size of the page that starts at bytes (header, segment table and body), or 0 when
    // no whole page starts there.
    static std::size_t PageSize(const unsigned char* bytes, std::size_t size);
    // The checksum Ogg defines for a page, computed with its checksum field taken as zero.
    static std::uint32_t PageChecksum(const unsigned char* page, std::size_t size);
};

} // namespace pinewhistle
