// Carets and hit tests on a laid-out UTF-8 block: code point indices to positions along its
// lines and back, from the clusters the layout records (one per code point unshaped; a base
// with its marks or a ligature shaped, its width shared evenly among its code points, from the
// right in a right-to-left cluster). Pure arithmetic on the layout.
#pragma once

#include "pinewhistle/text/TextCaret.h"
#include "text/BlockLayout.h"

#include <cstddef>
#include <cstdint>

namespace pinewhistle {

class CaretMap {
public:
    // The caret before the code point at index: at that code point's leading edge; for a code
    // point that draws nothing (a newline, a space a line was wrapped at) or the text's end,
    // at the trailing edge of the one before it on its line, else at its line's start.
    static TextCaret CaretOf(const BlockLayout& block, std::size_t index);
    // The index whose caret is nearest (x, y), both relative to the block: on the line at y
    // (the first or last line beyond the block), nearest x among that line's carets.
    static std::size_t IndexAt(const BlockLayout& block, std::int64_t x, std::int64_t y);

private:
    // The line holding the code point at index: the last one starting at or before it.
    static std::size_t LineOf(const BlockLayout& block, std::size_t index);
    // Where, along the cluster, the caret before its code point offset stands.
    static std::int64_t EdgeOf(const BlockLayout::Cluster& cluster, std::size_t offset);
};

} // namespace pinewhistle
