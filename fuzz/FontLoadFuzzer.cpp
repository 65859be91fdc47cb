// libFuzzer target, the fast one: the fuzzed bytes are registered as a font (validation and
// stbtt_InitFont), and an accepted font is measured at each of the sizes: the metrics and glyph
// lookups that drawing makes before any pixel, without the pixels, on the byte path and on the
// UTF-8 path (every plane's code points, kerned, wrapped).
#include "FuzzedFont.h"
#include "pinewhistle/text/TextRenderer.h"
#include "text/BlockLayout.h"

using namespace pinewhistle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FontManager fonts;
    const stbtt_fontinfo* font = RegisterFuzzedFont(fonts, data, size);
    if (font == nullptr) {
        return 0;
    }
    const TextRenderer text(nullptr, &fonts);
    for (const int fontSize : kFuzzFontSizes) {
        BlockLayout bytes;
        static_cast<void>(bytes.LayBytes(*font, EveryByteValue(), fontSize));
        int width = 0;
        int height = 0;
        static_cast<void>(text.MeasureText("Fuzzed", Utf8Sample(), fontSize, &width, &height,
                                           {120, TextAlign::Center, true}));
    }
    return 0;
}
