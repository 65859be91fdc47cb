// Utf8: the well-formed byte sequences of Unicode's table 3-7, and U+FFFD for everything else.
#include "systems/input/Utf8.h"

namespace pinewhistle {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct Lead {
    std::size_t length = 0; // 0: the byte starts no sequence
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
};

// The second byte's range is narrower after some leads: that is what rules out overlong
// forms, surrogates and values past U+10FFFF.
Lead LeadOf(unsigned char byte)
{
    if (byte < 0x80) {
        return {1};
    }
    if (byte >= 0xC2 && byte <= 0xDF) {
        return {2};
    }
    if (byte == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    if (byte == 0xED) {
        return {3, 0x80, 0x9F};
    }
    if (byte >= 0xE1 && byte <= 0xEF) {
        return {3};
    }
    if (byte == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (byte >= 0xF1 && byte <= 0xF3) {
        return {4};
    }
    if (byte == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    return {};
}

// How many bytes from `at` on belong to the sequence its lead begins, as far as they fit: the
// whole length for a valid sequence, less for a cut-off one, 0 for a byte that leads nothing.
std::size_t MatchedBytes(std::string_view text, std::size_t at, const Lead& lead)
{
    if (lead.length == 0) {
        return 0;
    }
    std::size_t matched = 1;
    while (matched < lead.length && at + matched < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at + matched]);
        const unsigned char low = matched == 1 ? lead.secondLow : 0x80;
        const unsigned char high = matched == 1 ? lead.secondHigh : 0xBF;
        if (byte < low || byte > high) {
            break;
        }
        ++matched;
    }
    return matched;
}

bool IsContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

void Utf8::AppendValid(std::string& out, std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const Lead lead = LeadOf(static_cast<unsigned char>(text[at]));
        const std::size_t matched = MatchedBytes(text, at, lead);
        if (lead.length != 0 && matched == lead.length) {
            out.append(text.substr(at, matched));
        } else {
            out.append(kReplacement);
        }
        at += matched == 0 ? 1 : matched;
    }
}

std::size_t Utf8::LastCharacterStart(std::string_view text)
{
    if (text.empty()) {
        return 0;
    }
    constexpr std::size_t kLongest = 4;
    std::size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < kLongest && IsContinuation(text[start])) {
        --start;
    }
    const Lead lead = LeadOf(static_cast<unsigned char>(text[start]));
    const std::size_t tail = text.size() - start;
    if (lead.length == tail && MatchedBytes(text, start, lead) == tail) {
        return start;
    }
    return text.size() - 1;
}

} // namespace pinewhistle
