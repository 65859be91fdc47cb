// The embedding levels of one paragraph by the Unicode bidirectional algorithm, through FriBidi:
// even levels run left to right, odd ones right to left. Explicit embeddings, overrides and
// isolates nested deeper than 60 are ignored (with the pops that close them), so that deep
// nesting costs no more than flat text and never reaches FriBidi's overflow handling.
#pragma once

#include "pinewhistle/text/TextOptions.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pinewhistle {

class BidiLevels {
public:
    // Replaces levels with one level per code point of the paragraph (no newline in it) and
    // answers whether the paragraph runs right to left: by its first strong character for
    // TextDirection::Auto (left to right without one), else as asked.
    bool Resolve(std::span<const char32_t> paragraph, TextDirection direction,
                 std::vector<std::uint8_t>& levels);

private:
    // Kept between paragraphs for their memory only.
    std::vector<std::uint32_t> types;
    std::vector<std::uint32_t> brackets;
    std::vector<std::int8_t> resolved;
};

} // namespace pinewhistle
