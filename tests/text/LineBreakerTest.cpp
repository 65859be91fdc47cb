// Line breaking and alignment as arithmetic: every character 10 pixels wide, so that a wrap
// width at, just under and just over a word's end shows where lines break.
#include "text/LineBreaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pinewhistle::LineBreaker;
using pinewhistle::TextAlign;

namespace {

constexpr int kAdvance = 10;

// Makes one item per byte, so an item's index is also its character's index in the text. Every
// item carries the same advance and kern, newlines and the first item included; leaving those out
// where they don't count is up to Break.
std::vector<LineBreaker::Item> ItemsOf(const std::string& text, int kern = 0)
{
    std::vector<LineBreaker::Item> items;
    for (const char c : text) {
        const LineBreaker::Item::Kind kind = c == '\n'  ? LineBreaker::Item::Kind::Newline
                                             : c == ' ' ? LineBreaker::Item::Kind::Space
                                                        : LineBreaker::Item::Kind::Glyph;
        items.push_back({kind, kAdvance, kern});
    }
    return items;
}

// Each line as its text and width, "text|width".
std::vector<std::string> LinesOf(const std::string& text, int wrapWidth, int kern = 0)
{
    const std::vector<LineBreaker::Item> items = ItemsOf(text, kern);
    std::vector<LineBreaker::Line> broken;
    LineBreaker::Break(items, wrapWidth, broken);
    std::vector<std::string> lines;
    for (const LineBreaker::Line& line : broken) {
        // A line is the half-open range of items from begin to end, which cuts the text directly
        // because items and bytes share their indices. Characters outside every range, such as a
        // newline or a space hanging at a wrap, don't appear in the result.
        lines.push_back(text.substr(line.begin, line.end - line.begin) + "|" +
                        std::to_string(line.width));
    }
    return lines;
}

struct BreakCase {
    const char* what;
    std::string text;
    int wrapWidth;
    std::vector<std::string> expected;
};

TEST(LineBreaker, BreaksAtNewlinesAndSpacesAndInsideLongWords)
{
    // A wrap width of 0 means no wrapping. Spaces at a wrap belong to neither line, but those at
    // the end of the text or before a newline stay and count towards the width, even past the
    // limit: "ab  " at 30 is one line of 40. A word is split only if it is too long for a line of
    // its own: at 40, "cdefgh" (60) first moves below "ab", then breaks into 40 and 20.
    const std::vector<BreakCase> cases = {
        {"empty text: one empty line", "", 0, {"|0"}},
        {"no wrap width: one line", "abc def", 0, {"abc def|70"}},
        {"newlines and an empty line", "ab\n\ncd", 0, {"ab|20", "|0", "cd|20"}},
        {"a text ending in a newline ends with an empty line", "ab\n", 0, {"ab|20", "|0"}},
        {"width at the second word's end: fits", "abc def", 70, {"abc def|70"}},
        {"one pixel short: broken, the space hanging", "abc def", 69, {"abc|30", "def|30"}},
        {"width at the first word's end", "abc def", 30, {"abc|30", "def|30"}},
        {"several spaces all hang", "abc   def", 50, {"abc|30", "def|30"}},
        {"a word longer than the width is broken inside",
         "abcdefg",
         30,
         {"abc|30", "def|30", "g|10"}},
        {"a long word after a short one starts its own line",
         "ab cdefgh",
         40,
         {"ab|20", "cdef|40", "gh|20"}},
        {"width under one glyph: one glyph a line", "abc", 5, {"a|10", "b|10", "c|10"}},
        {"spaces before a newline are kept", "ab  \ncd", 0, {"ab  |40", "cd|20"}},
        {"trailing spaces are kept as typed", "ab  ", 30, {"ab  |40"}},
        {"leading spaces are kept", "  ab", 0, {"  ab|40"}},
        {"wrapping within lines a newline started",
         "ab cd\nef gh",
         30,
         {"ab|20", "cd|20", "ef|20", "gh|20"}},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.what);
        // An EXPECT, so one failing case doesn't hide the ones after it; the trace names the case.
        EXPECT_EQ(LinesOf(c.text, c.wrapWidth), c.expected);
    }
}

TEST(LineBreaker, DropsThePairAdjustmentAtALineStart)
{
    // Each character 10 wide, 2 closer to the one before: "abc" is 10 + 8 + 8.
    EXPECT_EQ(LinesOf("abc", 0, -2), std::vector<std::string>{"abc|26"});
    // The c after the newline counts its full 10, so the second line is 10 + 8 = 18, not 16.
    EXPECT_EQ(LinesOf("ab\ncd", 0, -2), (std::vector<std::string>{"ab|18", "cd|18"}));
    // "abc" fills the 26 exactly and d would take it to 34. Once wrapped, d starts a line and is
    // 10 wide again, not 8.
    EXPECT_EQ(LinesOf("abcd", 26, -2), (std::vector<std::string>{"abc|26", "d|10"}));
}

struct OffsetCase {
    TextAlign align;
    std::int64_t line;
    std::int64_t block;
    std::int64_t expected;
};

TEST(LineBreaker, AlignsWithinTheBlock)
{
    // Centring halves the free space and rounds down: (100 - 31) / 2 gives 34. A line of 120 in a
    // block of 100 has no free space and starts at 0, rather than at -20 or -10 to the left of the
    // block.
    const std::vector<OffsetCase> cases = {
        {TextAlign::Left, 30, 100, 0},    {TextAlign::Center, 30, 100, 35},
        {TextAlign::Center, 31, 100, 34}, {TextAlign::Right, 30, 100, 70},
        {TextAlign::Right, 120, 100, 0},  {TextAlign::Center, 120, 100, 0},
    };
    for (const OffsetCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        SCOPED_TRACE(c.line);
        EXPECT_EQ(LineBreaker::Offset(c.line, c.block, c.align), c.expected);
    }
}

} // namespace
