// The UTF-8 helpers: well-formed sequences of every length, and each class of ill-formed input
// replaced by U+FFFD once per longest start of a well-formed sequence, read from a buffer of
// exactly the input's size so that AddressSanitizer sees any read past its end; then what
// IsValid, Count, the cuts, LastCharacterStart, AppendValid and Append make of the same kinds
// of input.
#include "pinewhistle/core/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using pinewhistle::Utf8;
using pinewhistle::Utf8View;

namespace {

// Tables of byte strings are run through the UTF-8 helpers, with Next as the yardstick: it decodes
// one step at a position and moves the position on. Ill-formed bytes come back as this replacement
// character, the same value a real U+FFFD decodes to, so validity has to be asked separately. The
// later tables count, cut, repair and encode text in terms of those same steps. Inputs of the
// decoding and helper tables sit in exact-size heap blocks, made afresh for each case.
constexpr char32_t kFffd = Utf8::kReplacement;

// A heap block of the exact size: one byte more read is an overflow.
class ExactBuffer {
public:
    // Copies the bytes without a terminating NUL, so a helper that looks for one runs off the
    // block. An empty string gives a zero-length block, where reading even one byte is too many.
    explicit ExactBuffer(const std::string& bytes)
        : buffer(new char8_t[bytes.size()]), size(bytes.size())
    {
        std::memcpy(buffer.get(), bytes.data(), bytes.size());
    }
    // The view borrows the block, so the ExactBuffer must outlive it; callers keep it in a named
    // variable or use the view within its lifetime.
    std::u8string_view View() const { return {buffer.get(), size}; }

private:
    std::unique_ptr<char8_t[]> buffer;
    std::size_t size;
};

// Collects what Next returns until the position reaches the end. The loop ends because Next moves
// the position on while bytes remain; a Next that stood still there would hang the test.
std::vector<char32_t> DecodeAll(const std::string& bytes)
{
    const ExactBuffer exact(bytes);
    const std::u8string_view text = exact.View();
    std::vector<char32_t> codePoints;
    std::size_t position = 0;
    while (position < text.size()) {
        codePoints.push_back(Utf8::Next(text, position));
    }
    return codePoints;
}

struct DecodeCase {
    const char* what;
    std::string bytes;
    std::vector<char32_t> expected;
};

// One replacement stands for the longest run that could still have begun a valid sequence. E2 82
// before "A" is such a run and gives one U+FFFD, while in E0 80 AF the 80 can't follow E0, so the
// three bytes give three.
TEST(Utf8, NextFollowsTheMaximalSubpartRule)
{
    // Some literals are split before a letter because a hex escape takes every hex digit that
    // follows: "\xBFa" would be read as one escape. The NUL case passes its length, since a plain
    // C string would end at the NUL.
    const std::vector<DecodeCase> cases = {
        {"ASCII", "Az~", {U'A', U'z', U'~'}},
        {"two bytes, lowest and highest", "\xC2\x80\xDF\xBF", {0x80, 0x7FF}},
        {"three bytes", "\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF", {0x800, 0x20AC, 0xFFFF}},
        {"four bytes, lowest and U+10FFFF",
         "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         {0x10000, 0x10FFFF}},
        {"stray continuation bytes",
         "\x80\xBF"
         "a",
         {kFffd, kFffd, U'a'}},
        {"bytes that never start a sequence", "\xC0\xC1\xF5\xFF", {kFffd, kFffd, kFffd, kFffd}},
        {"overlong two-byte form of '/'", "\xC0\xAF", {kFffd, kFffd}},
        {"overlong three-byte form", "\xE0\x80\xAF", {kFffd, kFffd, kFffd}},
        {"overlong four-byte form", "\xF0\x80\x80\xAF", {kFffd, kFffd, kFffd, kFffd}},
        {"high surrogate", "\xED\xA0\x80", {kFffd, kFffd, kFffd}},
        {"low surrogate", "\xED\xBF\xBF", {kFffd, kFffd, kFffd}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {kFffd, kFffd, kFffd, kFffd}},
        {"three-byte sequence cut at the end", "a\xE2\x82", {U'a', kFffd}},
        {"four-byte sequence cut at the end", "\xF0\x9F\x98", {kFffd}},
        {"cut sequence followed by ASCII",
         "\xE2\x82"
         "A",
         {kFffd, U'A'}},
        {"cut sequence followed by a new lead", "\xF0\x9F\xE2\x82\xAC", {kFffd, 0x20AC}},
        {"lone lead byte at the end", "\xC3", {kFffd}},
        {"NUL is a code point", std::string("a\0b", 3), {U'a', 0, U'b'}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DecodeAll(c.bytes), c.expected);
    }
}

TEST(Utf8, NextAtOrPastTheEndReadsNothing)
{
    const ExactBuffer exact("ab");
    // Position 2 is the end of "ab", the others lie beyond it. The result equals that of a bad
    // byte, so the unchanged position is what tells the caller that nothing was read.
    for (const std::size_t start : {std::size_t{2}, std::size_t{3}, std::size_t{1000}}) {
        SCOPED_TRACE(start);
        std::size_t position = start;
        EXPECT_EQ(Utf8::Next(exact.View(), position), kFffd);
        EXPECT_EQ(position, start);
    }
    std::size_t position = 0;
    EXPECT_EQ(Utf8::Next(Utf8View(), position), kFffd);
    EXPECT_EQ(position, 0U);
}

struct HelperCase {
    const char* what;
    std::string bytes;
    bool valid;
    // Count's steps, and the well-formed text AppendValid makes.
    std::size_t steps;
    // Each ill-formed part becomes the three bytes EF BF BD, so the repaired text can be longer
    // than the input.
    std::string repaired;
    // Where Backspace cuts, and the longest start of at most 4 bytes and of 2 steps.
    std::size_t lastStart;
    std::size_t fourBytes;
    std::size_t twoSteps;
};

TEST(Utf8, HelpersReadIllFormedInputAsNextDoes)
{
    const std::string fffd = "\xEF\xBF\xBD";
    // In "a" plus a four-byte character, a cut at 4 bytes would fall inside the character, which
    // spans offsets 1 to 5, so it drops back to 1; two steps reach 5, the whole text.
    const std::vector<HelperCase> cases = {
        {"empty", "", true, 0, "", 0, 0, 0},
        {"ASCII", "abcdef", true, 6, "abcdef", 5, 4, 2},
        {"Grüße",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         true, 5,
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         6, 4, 2},
        {"a four-byte character not split by a 4-byte cut", "a\xF0\x9F\x98\x80", true, 2,
         "a\xF0\x9F\x98\x80", 1, 1, 5},
        {"a well-formed U+FFFD stays", fffd + "x", true, 2, fffd + "x", 3, 4, 4},
        {"a stray continuation byte", "a\x80z", false, 3, "a" + fffd + "z", 2, 3, 2},
        {"a surrogate is three parts", "\xED\xA0\x80", false, 3, fffd + fffd + fffd, 2, 3, 2},
        {"an overlong '/'", "\xC0\xAF", false, 2, fffd + fffd, 1, 2, 2},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false, 4, fffd + fffd + fffd + fffd, 3, 4, 2},
        {"a sequence cut short at the end is one part", "ab\xE2\x82", false, 3, "ab" + fffd, 3, 4,
         2},
        {"a lone lead byte at the end", "\xC3", false, 1, fffd, 0, 1, 1},
        {"a cut sequence before a new lead", "\xF0\x9F\xE2\x82\xAC", false, 2,
         fffd + "\xE2\x82\xAC", 2, 2, 5},
        {"NUL is a code point", std::string("a\0b", 3), true, 3, std::string("a\0b", 3), 2, 3, 2},
    };
    for (const HelperCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ExactBuffer exact(c.bytes);
        EXPECT_EQ(Utf8::IsValid(exact.View()), c.valid);
        EXPECT_EQ(Utf8::Count(exact.View()), c.steps);
        // The text already there shows that AppendValid adds to its target and doesn't overwrite
        // it.
        std::string repaired = "<";
        Utf8::AppendValid(repaired, exact.View());
        EXPECT_EQ(repaired, "<" + c.repaired);
        EXPECT_TRUE(Utf8::IsValid(repaired));
        EXPECT_EQ(Utf8::LastCharacterStart(exact.View()), c.lastStart);
        EXPECT_EQ(Utf8::CutToBytes(exact.View(), 4), c.fourBytes);
        EXPECT_EQ(Utf8::CutToCodePoints(exact.View(), 2), c.twoSteps);
    }
}

TEST(Utf8, CutsNeverSplitAStepAndStopAtTheEnd)
{
    const std::string text = "Z\xC3\xB6\xE2\x82\xAC\xF0\x9F\x98\x80"; // Z ö € 😀
    // The characters take 1, 2, 3 and 4 bytes, so the running sums 0, 1, 3, 6 and 10 are the
    // places where a cut may fall.
    const std::vector<std::size_t> boundaries = {0, 1, 3, 6, 10};
    for (std::size_t limit = 0; limit <= 12; ++limit) {
        SCOPED_TRACE(limit);
        std::size_t expected = 0;
        for (const std::size_t boundary : boundaries) {
            // Ends as the largest boundary not above the limit: a limit of 5 gives 3, and 11 or 12
            // gives 10, the whole text.
            expected = boundary <= limit ? boundary : expected;
        }
        EXPECT_EQ(Utf8::CutToBytes(text, limit), expected);
    }
    for (std::size_t count = 0; count <= 6; ++count) {
        SCOPED_TRACE(count);
        // Four characters make five boundaries, so counts of 5 and 6 are clamped to index 4, the
        // end of the text.
        EXPECT_EQ(Utf8::CutToCodePoints(text, count), boundaries[std::min<std::size_t>(count, 4)]);
    }
}

struct AppendCase {
    char32_t codePoint;
    std::u8string expected;
};

TEST(Utf8, AppendWritesEachLengthAndReplacesWhatNoTextHolds)
{
    // The values sit at the edges of the encoded lengths and of the surrogate range, then just
    // past U+10FFFF and at the largest 32-bit value. NUL is built by count, because a pointer to
    // it would read as an empty string.
    const std::vector<AppendCase> cases = {
        {U'A', u8"A"},
        {0, std::u8string(1, u8'\0')},
        {0xE4, u8"\u00E4"},
        {0x7FF, u8"\u07FF"},
        {0x800, u8"\u0800"},
        {0xFFFF, u8"\uFFFF"},
        {0x1F600, u8"\U0001F600"},
        {0x10FFFF, u8"\U0010FFFF"},
        {0xD800, u8"\uFFFD"},
        {0xDFFF, u8"\uFFFD"},
        {0x110000, u8"\uFFFD"},
        {0xFFFFFFFF, u8"\uFFFD"},
    };
    for (const AppendCase& c : cases) {
        // Cast to a number, as C++20 deletes the output of a char32_t to a char stream.
        SCOPED_TRACE(static_cast<unsigned long>(c.codePoint));
        std::u8string utf8;
        Utf8::Append(utf8, c.codePoint);
        std::string chars;
        // Append takes both string types, and both must receive the same bytes.
        Utf8::Append(chars, c.codePoint);
        // Compared as char: GoogleTest's library here prints no char8_t string.
        EXPECT_EQ(std::string(utf8.begin(), utf8.end()), chars);
        EXPECT_EQ(chars, std::string(c.expected.begin(), c.expected.end()));
        std::size_t position = 0;
        // Decoding what was written must return the code point, or U+FFFD for surrogates and
        // values past U+10FFFF, which were replaced on the way in.
        EXPECT_EQ(Utf8::Next(utf8, position),
                  c.codePoint > 0x10FFFF || (c.codePoint >= 0xD800 && c.codePoint <= 0xDFFF)
                      ? kFffd
                      : c.codePoint);
    }
}

} // namespace
