// libFuzzer target for the kit's golden reader: the fuzzed bytes are judged as a golden PNG is
// (its header's size first, then the decode within the kit's limits), and a picture that
// decodes is compared with a frame of its size.
#include "pinewhistle/testing/GoldenFrame.h"
#include "testing/PngCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace pinewhistle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Smaller than the kit's limit keeps each run short; the code that reads the bytes is the
    // same.
    constexpr int kLargestPixels = 1 << 20;
    const std::vector<unsigned char> bytes(data, data + size);
    int width = 0;
    int height = 0;
    std::string reason;
    if (!png::Size(bytes, width, height, reason) || width * height > kLargestPixels) {
        return 0;
    }
    FrameImage golden;
    if (!png::Decode(bytes, golden, reason)) {
        return 0;
    }
    if (golden.width != width || golden.height != height ||
        golden.rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        std::abort();
    }
    const FrameImage frame{width, height, std::vector<Uint8>(golden.rgba.size(), 0)};
    static_cast<void>(GoldenFrame::Compare(frame, golden, FrameTolerance{2, 0.01}));
    return 0;
}
