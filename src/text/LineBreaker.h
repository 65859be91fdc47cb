// Line breaking as pure arithmetic: a text's glyph advances in, its lines out. Newlines end
// lines; with a wrap width, a line is broken at its last run of spaces that lets it fit, or
// inside a word that does not fit on a line of its own.
#pragma once

#include "pinewhistle/text/TextOptions.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pinewhistle {

class LineBreaker {
public:
    // One character of the text as the layout sees it.
    struct Item {
        enum class Kind : std::uint8_t { Glyph, Space, Newline };
        Kind kind;
        // Pixels the pen moves past it, and the pair adjustment with the item before it, which
        // is dropped when the two end up on different lines.
        int advance;
        int kernBefore;
    };

    // The items begin .. end - 1 of one line, and its width: the sum of their advances and of
    // the adjustments between them. Spaces at which a line was wrapped hang past its end (in
    // neither range nor width); spaces before a newline or at the end of the text are kept as
    // typed. A newline belongs to no line.
    struct Line {
        std::size_t begin;
        std::size_t end;
        std::int64_t width;
    };

    // Replaces lines with every line of the items, at least one (an empty text is one empty
    // line, and a text that ends in a newline ends with an empty line). wrapWidth 0 or less: no
    // wrapping. The caller's vector is reused, so that a text laid out every frame allocates
    // nothing here.
    static void Break(std::span<const Item> items, int wrapWidth, std::vector<Line>& lines);

    // Where a line of the width starts within a block of blockWidth, never left of its edge;
    // Start is Left here (the shaped layout turns it into Right for a right-to-left paragraph).
    static std::int64_t Offset(std::int64_t lineWidth, std::int64_t blockWidth, TextAlign align);
};

} // namespace pinewhistle
