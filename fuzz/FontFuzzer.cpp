// libFuzzer target: the fuzzed bytes are registered as a font, and when accepted every byte value
// is rasterised at each of the sizes, and a UTF-8 text of every plane's code points laid out
// (kerned, wrapped, centred) and rasterised as the UTF-8 RenderText does.
#include "FuzzedFont.h"
#include "text/BlockLayout.h"
#include "text/BlockRasterizer.h"
#include "text/TextRasterizer.h"

using namespace pinewhistle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FontManager fonts;
    const stbtt_fontinfo* font = RegisterFuzzedFont(fonts, data, size);
    if (font == nullptr) {
        return 0;
    }
    BlockLayout block;
    TextScratch scratch;
    for (const int fontSize : kFuzzFontSizes) {
        TextBitmap bitmap;
        static_cast<void>(
            TextRasterizer::Rasterize(*font, EveryByteValue(), fontSize, kFuzzWhite, bitmap));
        bool noFont = false;
        if (block.Lay(&fonts, fonts.GetFont("Fuzzed"), Utf8Sample(), fontSize,
                      {120, TextAlign::Center, true}, noFont) &&
            BlockRasterizer::IsAddressable(block)) {
            BlockRasterizer::Fill(block, kFuzzWhite, scratch);
        }
    }
    return 0;
}
