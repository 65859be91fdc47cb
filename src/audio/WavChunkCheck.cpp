// WavChunkCheck: walks a WAV file's chunks after its RIFF header.
#include "audio/WavChunkCheck.h"

#include "core/ByteOrder.h"

#include <cstring>

namespace pinewhistle {

namespace {

constexpr std::size_t kRiffHeaderBytes = 12;
constexpr std::size_t kChunkHeaderBytes = 8;

} // namespace

bool WavChunkCheck::IsWellFormed(const unsigned char* bytes, std::size_t size, std::string& reason)
{
    bool haveFormat = false;
    bool haveData = false;
    std::size_t offset = kRiffHeaderBytes;
    while (size >= kChunkHeaderBytes && offset <= size - kChunkHeaderBytes) {
        const unsigned char* chunk = bytes + offset;
        const std::size_t length = ReadLe32(chunk + 4);
        if (length > size - offset - kChunkHeaderBytes) {
            reason = "a WAV chunk runs past the end of the file";
            return false;
        }
        haveFormat = haveFormat || std::memcmp(chunk, "fmt ", 4) == 0;
        haveData = haveData || std::memcmp(chunk, "data", 4) == 0;
        // Chunks of odd length are followed by a pad byte, which the last may lack.
        offset += kChunkHeaderBytes + length + (length & 1);
    }
    if (!haveFormat || !haveData) {
        reason = "a WAV file without a format or a data chunk";
        return false;
    }
    return true;
}

} // namespace pinewhistle
