// BidiLevels: FriBidi's character types, bracket pairs and paragraph levels.
#include "text/shaping/BidiLevels.h"

#include <fribidi.h>

#include <algorithm>

namespace pinewhistle {

namespace {

FriBidiParType ParagraphType(TextDirection direction)
{
    switch (direction) {
    case TextDirection::LeftToRight:
        return FRIBIDI_PAR_LTR;
    case TextDirection::RightToLeft:
        return FRIBIDI_PAR_RTL;
    case TextDirection::Auto:
        break;
    }
    return FRIBIDI_PAR_ON;
}

} // namespace

bool BidiLevels::Resolve(std::span<const char32_t> paragraph, TextDirection direction,
                         std::vector<std::uint8_t>& levels)
{
    static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
    static_assert(sizeof(FriBidiCharType) == sizeof(std::uint32_t));
    static_assert(sizeof(FriBidiBracketType) == sizeof(std::uint32_t));
    static_assert(sizeof(FriBidiLevel) == sizeof(std::int8_t));
    const auto length = static_cast<FriBidiStrIndex>(paragraph.size());
    const auto* text = reinterpret_cast<const FriBidiChar*>(paragraph.data());
    types.resize(paragraph.size());
    brackets.resize(paragraph.size());
    resolved.resize(paragraph.size());
    auto* typeData = reinterpret_cast<FriBidiCharType*>(types.data());
    auto* bracketData = reinterpret_cast<FriBidiBracketType*>(brackets.data());
    fribidi_get_bidi_types(text, length, typeData);
    fribidi_get_bracket_types(text, length, typeData, bracketData);
    FriBidiParType paragraphType = ParagraphType(direction);
    const FriBidiLevel highest = fribidi_get_par_embedding_levels_ex(
        typeData, bracketData, length, &paragraphType, resolved.data());
    const bool rightToLeft = FRIBIDI_IS_RTL(paragraphType);
    levels.resize(paragraph.size());
    if (highest == 0) {
        // FriBidi could not take the paragraph (it ran out of memory): one direction throughout.
        std::fill(levels.begin(), levels.end(), rightToLeft ? 1 : 0);
        return rightToLeft;
    }
    std::transform(resolved.begin(), resolved.end(), levels.begin(),
                   [](std::int8_t level) { return static_cast<std::uint8_t>(level); });
    return rightToLeft;
}

} // namespace pinewhistle
