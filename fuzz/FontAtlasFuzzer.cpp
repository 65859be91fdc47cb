// libFuzzer target: the fuzzed bytes are registered as a font, and when accepted every byte value
// is drawn from the glyph atlases at each of the sizes, on SDL's software renderer, and so is a
// UTF-8 text of every plane's code points, kerned, wrapped and centred, once straight and once
// as a kept block drawn twice. The renderer
// and its atlases live for the whole run, under a small memory limit, so that pages are grown,
// added and released, and atlases of earlier inputs meet registries at reused addresses.
#include "FuzzedFont.h"
#include "pinewhistle/text/TextRenderer.h"

#include <cstdlib>

using namespace pinewhistle;

namespace {

constexpr std::size_t kAtlasLimit = std::size_t{4} << 20;

SDL_Renderer* SoftwareRenderer()
{
    static SDL_Renderer* const renderer = [] {
        SDL_Surface* target = SDL_CreateSurface(256, 64, SDL_PIXELFORMAT_XRGB8888);
        SDL_Renderer* made = target != nullptr ? SDL_CreateSoftwareRenderer(target) : nullptr;
        if (made == nullptr) {
            std::abort();
        }
        TextRenderer(made, nullptr).SetAtlasMemoryLimit(kAtlasLimit);
        return made;
    }();
    return renderer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FontManager fonts;
    if (RegisterFuzzedFont(fonts, data, size) == nullptr) {
        return 0;
    }
    TextRenderer text(SoftwareRenderer(), &fonts);
    const TextOptions wrapped{120, TextAlign::Center, true};
    for (const int fontSize : kFuzzFontSizes) {
        static_cast<void>(
            text.DrawText("Fuzzed", Latin1(EveryByteValue()), fontSize, kFuzzWhite, -3, 5));
        static_cast<void>(
            text.DrawText("Fuzzed", Utf8Sample(), fontSize, kFuzzWhite, -3, 5, wrapped));
        TextBlock block("Fuzzed", Utf8Sample(), fontSize, kFuzzWhite, wrapped);
        static_cast<void>(text.Draw(block, 2, -7));
        static_cast<void>(text.Draw(block, 9, 3));
    }
    SDL_FlushRenderer(SoftwareRenderer());
    return 0;
}
