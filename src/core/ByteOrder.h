// Numbers stored in a fixed byte order, read byte by byte whatever the machine's own order: the
// big-endian fields of fonts and PNG chunks, the little-endian ones of BMP, GIF, RIFF and Ogg.
// The caller has checked that the bytes are there; the validator's ranges check it for it.
#pragma once

#include <cstdint>

namespace pinewhistle {

// The number in the two bytes at bytes, most significant first.
constexpr std::uint16_t ReadBe16(const unsigned char* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

// The number in the four bytes at bytes, most significant first.
constexpr std::uint32_t ReadBe32(const unsigned char* bytes)
{
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

// The number in the two bytes at bytes, least significant first.
constexpr std::uint16_t ReadLe16(const unsigned char* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

// The number in the four bytes at bytes, least significant first.
constexpr std::uint32_t ReadLe32(const unsigned char* bytes)
{
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

} // namespace pinewhistle
