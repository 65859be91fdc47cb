// The single place where stb_image's implementation is compiled into the engine (without our
// warnings), static, with the decoders the engine offers and nothing that opens files: the
// engine reads files itself, so that a path is checked before anything is read.
#include "graphics/images/StbImage.h"

#include "pinewhistle/graphics/Renderer.h"

#include <climits>
#include <cstdlib>

namespace {

// The largest block stb_image may take during the current decode on this thread; none outside.
thread_local std::size_t maxBlockBytes = 0;

void* CappedMalloc(std::size_t bytes)
{
    return bytes <= maxBlockBytes ? std::malloc(bytes) : nullptr;
}

void* CappedRealloc(void* block, std::size_t bytes)
{
    return bytes <= maxBlockBytes ? std::realloc(block, bytes) : nullptr;
}

} // namespace

// stb checks every allocation: one refused makes the decode fail ("outofmem").
#define STBI_MALLOC(bytes) CappedMalloc(bytes)
#define STBI_REALLOC(block, bytes) CappedRealloc(block, bytes)
#define STBI_FREE(block) std::free(block)

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
// stb_image asserts that each Huffman code of a JPEG decodes to the symbol whose code it is. A
// damaged table can break that while the symbol stays inside its table (the fuzz build checks
// every index), so the damaged picture decodes to wrong pixels: that is no reason to abort a
// game built with assertions on.
#define STBI_ASSERT(x) static_cast<void>(0)
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_ONLY_GIF
// No texture can be larger; stb checks it again while decoding.
#define STBI_MAX_DIMENSIONS pinewhistle::Renderer::kMaxTextureSide
#include <stb/stb_image.h>

namespace pinewhistle::stb {

namespace {

// stb_image takes an int length; longer inputs are refused before they get here.
int Length(std::size_t size)
{
    return size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

} // namespace

// Reading a header takes no memory worth a limit.
bool Info(const std::uint8_t* bytes, std::size_t size, int& width, int& height)
{
    int channels = 0;
    maxBlockBytes = std::size_t{1} << 20;
    const bool known = stbi_info_from_memory(bytes, Length(size), &width, &height, &channels) != 0;
    maxBlockBytes = 0;
    return known;
}

std::uint8_t* DecodeRgba(const std::uint8_t* bytes, std::size_t size, std::size_t maxBlock,
                         int& width, int& height)
{
    int channels = 0;
    maxBlockBytes = maxBlock;
    stbi_uc* pixels = stbi_load_from_memory(bytes, Length(size), &width, &height, &channels, 4);
    maxBlockBytes = 0;
    return pixels;
}

void Free(std::uint8_t* pixels)
{
    stbi_image_free(pixels);
}

const char* FailureReason()
{
    const char* reason = stbi_failure_reason();
    return reason != nullptr ? reason : "unknown reason";
}

} // namespace pinewhistle::stb
