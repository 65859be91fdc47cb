// libFuzzer target, the fast one: the fuzzed bytes are registered as a font (validation and
// stbtt_InitFont), and an accepted font is measured at each of the sizes: the metrics and glyph
// lookups that drawing makes before any pixel, without the pixels.
#include "FuzzedFont.h"
#include "systems/text/TextRasterizer.h"

using namespace pinewhistle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ForEachFuzzSize(data, size, [](const stbtt_fontinfo& font, int fontSize) {
        TextLayout layout;
        static_cast<void>(TextRasterizer::Measure(font, EveryByteValue(), fontSize, layout));
    });
    return 0;
}
