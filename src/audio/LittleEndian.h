// The 32-bit little-endian numbers of the formats the audio system checks (RIFF chunk sizes, Ogg
// checksums, Vorbis comment lengths), read byte by byte whatever the machine's own order.
#pragma once

#include <cstdint>

namespace pinewhistle {

// The number in the four bytes at bytes, least significant first.
inline std::uint32_t ReadLe32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

} // namespace pinewhistle
