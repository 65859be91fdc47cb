// libFuzzer target for the picture loader: the fuzzed bytes are decoded as the image registry
// decodes a file (header read first, limits, completeness, then stb_image). Smaller limits than
// a renderer's keep each run short; the code that reads the bytes is the same.
#include "graphics/images/ImageDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace pinewhistle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr ImageDecoder::Limits kLimits{2048, std::size_t{16} << 20};
    DecodedImage decoded;
    std::string reason;
    static_cast<void>(ImageDecoder::Decode(data, size, kLimits, decoded, reason));
    return 0;
}
