// libFuzzer target, the fast one: the fuzzed bytes are registered as a font (validation and
// stbtt_InitFont), and an accepted font is measured at each of the sizes: the metrics and glyph
// lookups that drawing makes before any pixel, without the pixels.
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
        TextLayout layout;
        static_cast<void>(TextRasterizer::Measure(*font, EveryByteValue(), fontSize, layout));
    }
    return 0;
}
