// UTF-8 decoding: well-formed sequences of every length, and each class of ill-formed input
// replaced by U+FFFD once per longest start of a well-formed sequence, read from a buffer of
// exactly the input's size so that AddressSanitizer sees any read past its end.
#include "systems/text/Utf8Decoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using pinewhistle::Utf8Decoder;

namespace {

constexpr char32_t kFffd = Utf8Decoder::kReplacement;

std::vector<char32_t> DecodeAll(const std::string& bytes)
{
    // A heap block of the exact size: one byte more read is an overflow.
    const auto buffer = std::make_unique<char8_t[]>(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        buffer[i] = static_cast<char8_t>(bytes[i]);
    }
    const std::u8string_view text(buffer.get(), bytes.size());
    std::vector<char32_t> codePoints;
    std::size_t position = 0;
    while (position < text.size()) {
        codePoints.push_back(Utf8Decoder::Next(text, position));
    }
    return codePoints;
}

struct DecodeCase {
    const char* what;
    std::string bytes;
    std::vector<char32_t> expected;
};

TEST(Utf8Decoder, FollowsTheMaximalSubpartRule)
{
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

} // namespace
