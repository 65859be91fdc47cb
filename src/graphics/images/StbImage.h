// The engine's only door to stb_image, whose functions are compiled static into StbImageImpl.cpp:
// no stb symbol or type leaves the library, and a game may link another stb_image beside it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pinewhistle::stb {

// Width, height and channel count from the picture's header alone; false when no decoder
// recognises it.
bool Info(const std::uint8_t* bytes, std::size_t size, int& width, int& height);
// The whole picture (a GIF's first frame) as RGBA bytes, four per pixel, rows top to bottom;
// null when it cannot be decoded or stb asks for a block of more than maxBlock bytes on the way
// (a compressed stream that expands far past the picture's size, a chunk longer than the file).
// The caller frees it with Free.
std::uint8_t* DecodeRgba(const std::uint8_t* bytes, std::size_t size, std::size_t maxBlock,
                         int& width, int& height);
void Free(std::uint8_t* pixels);
// Why the last call on this thread failed, in stb_image's words.
const char* FailureReason();

} // namespace pinewhistle::stb
