// libFuzzer target: the fuzzed bytes are registered as a font, and when accepted every byte value
// is rasterised at each of the sizes.
#include "FuzzedFont.h"
#include "systems/text/TextRasterizer.h"

using namespace pinewhistle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ForEachFuzzSize(data, size, [](const stbtt_fontinfo& font, int fontSize) {
        TextBitmap bitmap;
        static_cast<void>(
            TextRasterizer::Rasterize(font, EveryByteValue(), fontSize, kFuzzWhite, bitmap));
    });
    return 0;
}
