// libFuzzer target: the fuzzed bytes are registered as a font through FontManager::LoadFont, from
// an in-memory file, and when accepted every byte value is rasterised at each of the sizes.
#include "FuzzedFont.h"
#include "pinewhistle/systems/text/FontManager.h"
#include "systems/text/TextRasterizer.h"

#include <iostream>

using namespace pinewhistle;

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    // Every accepted font prints the working directory; a campaign prints millions of them.
    std::cout.rdbuf(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const MemoryFile file(data, size);
    FontManager fonts;
    if (!fonts.LoadFont("Fuzzed", file.Path())) {
        return 0;
    }
    const stbtt_fontinfo* font = fonts.GetFont("Fuzzed");
    for (const int fontSize : kFuzzFontSizes) {
        TextBitmap bitmap;
        static_cast<void>(
            TextRasterizer::Rasterize(*font, EveryByteValue(), fontSize, kFuzzWhite, bitmap));
    }
    return 0;
}
