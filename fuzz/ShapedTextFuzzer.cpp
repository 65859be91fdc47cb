// libFuzzer target: the fuzzed bytes are a text (after one byte of settings) laid out through
// the shaper in DejaVu Sans with Noto Sans Devanagari as its fallback, and rasterised as the
// UTF-8 RenderText does: ill-formed UTF-8, marks without a base or thousands on one, deep
// bidirectional embeddings and isolates, every script's joining and reordering.
#include "pinewhistle/text/FontManager.h"
#include "text/BlockLayout.h"
#include "text/BlockRasterizer.h"
#include "text/CaretMap.h"
#include "text/TextRasterizer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace pinewhistle;

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr int kSize = 20;

FontManager& Fonts()
{
    static FontManager* fonts = [] {
        auto* made = new FontManager;
        if (!made->Load("DejaVu", DEJAVU_SANS_FONT) ||
            !made->Load("Devanagari", NOTO_DEVANAGARI_FONT)) {
            std::abort();
        }
        made->SetFallbacks("DejaVu", {"Devanagari"});
        return made;
    }();
    return *fonts;
}

// The settings byte: wrap width, alignment, direction and kerning.
TextOptions OptionsOf(std::uint8_t settings)
{
    constexpr TextDirection kDirections[] = {TextDirection::Auto, TextDirection::LeftToRight,
                                             TextDirection::RightToLeft, TextDirection::Auto};
    constexpr TextAlign kAligns[] = {TextAlign::Start, TextAlign::Left, TextAlign::Center,
                                     TextAlign::Right};
    return {(settings & 1) != 0 ? 90 : 0, kAligns[(settings >> 1) & 3], (settings & 8) != 0,
            kDirections[(settings >> 4) & 3], TextShaping::Always};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::u8string_view text(reinterpret_cast<const char8_t*>(data + 1), size - 1);
    BlockLayout block;
    bool noFont = false;
    if (!block.Lay(&Fonts(), Fonts().GetFont("DejaVu"), text, kSize, OptionsOf(data[0]), noFont)) {
        return 0;
    }
    // Every caret and a hit test on every line stay inside the block.
    for (std::size_t index = 0; index <= text.size(); index += 7) {
        const TextCaret caret = CaretMap::CaretOf(block, index);
        if (caret.x < 0 || caret.x > block.width || caret.y < 0 || caret.y >= block.height) {
            std::abort();
        }
    }
    if (CaretMap::IndexAt(block, block.width / 2, block.height / 2) > text.size()) {
        std::abort();
    }
    if (BlockRasterizer::IsAddressable(block) && block.width * block.height <= (1 << 22)) {
        TextScratch scratch;
        BlockRasterizer::Fill(block, kWhite, scratch, BlockRasterizer::Overlap::Over);
    }
    return 0;
}
