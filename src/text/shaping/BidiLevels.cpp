// BidiLevels: FriBidi's character types, bracket pairs and paragraph levels.
#include "text/shaping/BidiLevels.h"

#include <fribidi.h>

#include <algorithm>
#include <iterator>
#include <span>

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

// The blocks whose code points default to a right-to-left or Arabic-number class (Hebrew to
// Mandaic's supplements, the Hebrew and Arabic presentation forms, the historic right-to-left
// scripts of plane 1), and the right-to-left mark and the explicit embeddings, overrides and
// isolates. A paragraph without any of them is left to right throughout: its digits take the
// class of the left-to-right letters or paragraph start before them.
struct CodePointRange {
    char32_t first;
    char32_t last;
};
constexpr CodePointRange kRightToLeftCapable[] = {
    {0x0590, 0x08FF}, {0x200F, 0x200F}, {0x202A, 0x202E},   {0x2066, 0x2069},
    {0xFB1D, 0xFDFF}, {0xFE70, 0xFEFF}, {0x10800, 0x10FFF}, {0x1E800, 0x1EFFF},
};

bool MayRunRightToLeft(std::span<const char32_t> paragraph)
{
    return std::any_of(paragraph.begin(), paragraph.end(), [](char32_t codePoint) {
        return std::any_of(std::begin(kRightToLeftCapable), std::end(kRightToLeftCapable),
                           [&](const CodePointRange& range) {
                               return codePoint >= range.first && codePoint <= range.last;
                           });
    });
}

// FriBidi 1.0.8 reads memory it never wrote once explicit embeddings pass the algorithm's depth
// limit (125) and overflow: pushes past kDeepestNesting, and the pops that match them, are made
// boundary neutrals (what the algorithm makes of every embedding control once it has applied
// it), so that the limit is never reached. Text nested that deep is no one's writing.
constexpr int kDeepestNesting = 60;

bool IsPush(FriBidiCharType type)
{
    return type == FRIBIDI_TYPE_LRE || type == FRIBIDI_TYPE_RLE || type == FRIBIDI_TYPE_LRO ||
           type == FRIBIDI_TYPE_RLO || type == FRIBIDI_TYPE_LRI || type == FRIBIDI_TYPE_RLI ||
           type == FRIBIDI_TYPE_FSI;
}

void FlattenDeepNesting(std::span<FriBidiCharType> types)
{
    int depth = 0;
    int flattened = 0;
    for (FriBidiCharType& type : types) {
        if (IsPush(type)) {
            if (depth < kDeepestNesting) {
                ++depth;
            } else {
                type = FRIBIDI_TYPE_BN;
                ++flattened;
            }
        } else if (type == FRIBIDI_TYPE_PDF || type == FRIBIDI_TYPE_PDI) {
            if (flattened > 0) {
                type = FRIBIDI_TYPE_BN;
                --flattened;
            } else if (depth > 0) {
                --depth;
            }
        }
    }
}

} // namespace

bool BidiLevels::Resolve(std::span<const char32_t> paragraph, TextDirection direction,
                         std::vector<std::uint8_t>& levels)
{
    static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
    static_assert(sizeof(FriBidiCharType) == sizeof(std::uint32_t));
    static_assert(sizeof(FriBidiBracketType) == sizeof(std::uint32_t));
    static_assert(sizeof(FriBidiLevel) == sizeof(std::int8_t));
    if (direction != TextDirection::RightToLeft && !MayRunRightToLeft(paragraph)) {
        // FriBidi would answer level 0 throughout; asking it costs a tenth of the layout.
        levels.assign(paragraph.size(), 0);
        return false;
    }
    const auto length = static_cast<FriBidiStrIndex>(paragraph.size());
    const auto* text = reinterpret_cast<const FriBidiChar*>(paragraph.data());
    types.resize(paragraph.size());
    brackets.resize(paragraph.size());
    resolved.resize(paragraph.size());
    auto* typeData = reinterpret_cast<FriBidiCharType*>(types.data());
    auto* bracketData = reinterpret_cast<FriBidiBracketType*>(brackets.data());
    fribidi_get_bidi_types(text, length, typeData);
    FlattenDeepNesting({typeData, paragraph.size()});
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
