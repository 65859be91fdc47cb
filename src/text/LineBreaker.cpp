// LineBreaker: one greedy pass. The pen walks the current line; the last run of spaces that
// follows a glyph is remembered as the place to break, and a glyph that would cross the wrap
// width ends the line there (its spaces hanging), or before itself when the line has no such
// place.
#include "text/LineBreaker.h"

#include <algorithm>
#include <optional>

namespace pinewhistle {

namespace {

using Item = LineBreaker::Item;
using Kind = Item::Kind;

// The last run of spaces after a glyph on the current line: where the line would end, its
// width there, and the first item after the spaces.
struct BreakPlace {
    std::size_t end;
    std::int64_t width;
    std::size_t resume;
};

} // namespace

void LineBreaker::Break(std::span<const Item> items, int wrapWidth, std::vector<Line>& lines)
{
    lines.clear();
    std::size_t lineBegin = 0;
    std::int64_t pen = 0;
    std::optional<BreakPlace> breakPlace;
    bool afterGlyph = false;
    const auto startLine = [&](std::size_t begin) {
        lineBegin = begin;
        pen = 0;
        breakPlace.reset();
        afterGlyph = false;
    };
    std::size_t at = 0;
    while (at < items.size()) {
        const Item& item = items[at];
        if (item.kind == Kind::Newline) {
            lines.push_back({lineBegin, at, pen});
            startLine(at + 1);
            ++at;
            continue;
        }
        const std::int64_t moved = (at > lineBegin ? item.kernBefore : 0) + item.advance;
        if (item.kind == Kind::Space) {
            if (afterGlyph) {
                breakPlace = BreakPlace{at, pen, at + 1};
                afterGlyph = false;
            } else if (breakPlace && breakPlace->resume == at) {
                breakPlace->resume = at + 1;
            }
            pen += moved;
            ++at;
            continue;
        }
        if (wrapWidth > 0 && at > lineBegin && pen + moved > wrapWidth) {
            if (breakPlace) {
                lines.push_back({lineBegin, breakPlace->end, breakPlace->width});
                const std::size_t resume = breakPlace->resume;
                startLine(resume);
                at = resume;
            } else {
                lines.push_back({lineBegin, at, pen});
                startLine(at);
            }
            continue;
        }
        pen += moved;
        afterGlyph = true;
        ++at;
    }
    lines.push_back({lineBegin, items.size(), pen});
}

std::int64_t LineBreaker::Offset(std::int64_t lineWidth, std::int64_t blockWidth, TextAlign align)
{
    const std::int64_t room = std::max<std::int64_t>(0, blockWidth - lineWidth);
    switch (align) {
    case TextAlign::Left:
    case TextAlign::Start:
        return 0;
    case TextAlign::Center:
        return room / 2;
    case TextAlign::Right:
        return room;
    }
    return 0;
}

} // namespace pinewhistle
