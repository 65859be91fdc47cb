// Utf8: the well-formed byte sequences of the Unicode standard's table 3-7, read one byte at a
// time (the second byte's range depends on the first, which is what excludes overlong forms,
// surrogates and values past U+10FFFF); every other helper walks the text with Next.
#include "pinewhistle/core/Utf8.h"

#include <string_view>

namespace pinewhistle {

namespace {

// Decodes, measures, cuts and writes UTF-8, turning ill-formed input into U+FFFD instead of
// failing. Classify tells from a first byte how long a sequence is and what may follow, and Next
// uses that to take one step through the text. The other readers repeat Next, so they agree on
// where steps begin and end. As U+FFFD may also stand in the text itself, IsWellFormedStep
// compares the bytes to tell the two apart.
struct LeadByte {
    // Continuation bytes that follow: 0 for a byte that cannot start a sequence.
    int continuations;
    // The lead byte's own share of the code point, its top bits.
    char32_t bits;
    // The range the first continuation byte must lie in.
    unsigned char secondLow;
    unsigned char secondHigh;
};

// C0 and C1 could only begin overlong forms, and F5 and above only values past U+10FFFF, so they
// fall through to 0 with the stray continuation bytes. Next deals with ASCII before it asks.
LeadByte Classify(unsigned char byte)
{
    if (byte >= 0xC2 && byte <= 0xDF) {
        return {1, byte & 0x1Fu, 0x80, 0xBF};
    }
    if (byte >= 0xE0 && byte <= 0xEF) {
        // E0 9F BF would be U+07FF, which fits in two bytes.
        const unsigned char low = byte == 0xE0 ? 0xA0 : 0x80;
        // ED A0 80 would be U+D800, the first surrogate.
        const unsigned char high = byte == 0xED ? 0x9F : 0xBF;
        return {2, byte & 0x0Fu, low, high};
    }
    if (byte >= 0xF0 && byte <= 0xF4) {
        const unsigned char low = byte == 0xF0 ? 0x90 : 0x80;
        // F4 90 80 80 would be U+110000, one past the last code point.
        const unsigned char high = byte == 0xF4 ? 0x8F : 0xBF;
        return {3, byte & 0x07u, low, high};
    }
    return {0, 0, 0, 0};
}

constexpr std::u8string_view kReplacementBytes = u8"\uFFFD";

// A step that decodes to U+FFFD is ill-formed unless it is U+FFFD's own three bytes.
bool IsWellFormedStep(std::u8string_view step, char32_t codePoint)
{
    return codePoint != Utf8::kReplacement || step == kReplacementBytes;
}

template <typename Text> void AppendCodePoint(Text& out, char32_t codePoint)
{
    using Unit = typename Text::value_type;
    const auto unit = [&out](char32_t value) { out.push_back(static_cast<Unit>(value)); };
    // Surrogates and values out of range are replaced first, so what is written is always well
    // formed. U+20AC, for one, comes out as E2 82 AC.
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
        codePoint = Utf8::kReplacement;
    }
    if (codePoint < 0x80) {
        unit(codePoint);
    } else if (codePoint < 0x800) {
        unit(0xC0 | (codePoint >> 6));
        unit(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        unit(0xE0 | (codePoint >> 12));
        unit(0x80 | ((codePoint >> 6) & 0x3F));
        unit(0x80 | (codePoint & 0x3F));
    } else {
        unit(0xF0 | (codePoint >> 18));
        unit(0x80 | ((codePoint >> 12) & 0x3F));
        unit(0x80 | ((codePoint >> 6) & 0x3F));
        unit(0x80 | (codePoint & 0x3F));
    }
}

} // namespace

char32_t Utf8::Next(Utf8View view, std::size_t& position)
{
    const std::u8string_view text = view;
    // At the end nothing is consumed, so loops must test the position themselves. Before the end
    // each call takes at least one byte, which is what makes them finish.
    if (position >= text.size()) {
        return kReplacement;
    }
    const auto lead = static_cast<unsigned char>(text[position]);
    ++position;
    if (lead < 0x80) {
        return lead;
    }
    const LeadByte kind = Classify(lead);
    if (kind.continuations == 0) {
        return kReplacement;
    }
    char32_t codePoint = kind.bits;
    unsigned char low = kind.secondLow;
    unsigned char high = kind.secondHigh;
    for (int taken = 0; taken < kind.continuations; ++taken) {
        if (position == text.size()) {
            return kReplacement;
        }
        const auto byte = static_cast<unsigned char>(text[position]);
        // The byte that does not fit is left for the next call: E2 41 gives U+FFFD and then the
        // letter A.
        if (byte < low || byte > high) {
            return kReplacement;
        }
        // For E2 82 AC the value grows from 2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
        ++position;
        // Only the first continuation byte has a narrowed range.
        low = 0x80;
        high = 0xBF;
    }
    return codePoint;
}

bool Utf8::IsValid(Utf8View view)
{
    const std::u8string_view text = view;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        const char32_t codePoint = Next(text, at);
        if (!IsWellFormedStep(text.substr(start, at - start), codePoint)) {
            return false;
        }
    }
    return true;
}

// An ill-formed step counts as one, just as AppendValid writes one U+FFFD for it.
std::size_t Utf8::Count(Utf8View view)
{
    const std::u8string_view text = view;
    std::size_t steps = 0;
    for (std::size_t at = 0; at < text.size(); ++steps) {
        Next(text, at);
    }
    return steps;
}

std::size_t Utf8::CutToBytes(Utf8View view, std::size_t maxBytes)
{
    const std::u8string_view text = view;
    std::size_t boundary = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        Next(text, at);
        // The step that would pass the limit is dropped whole: a three-byte character cut to 2
        // bytes gives 0.
        if (at > maxBytes) {
            break;
        }
        boundary = at;
    }
    return boundary;
}

std::size_t Utf8::CutToCodePoints(Utf8View view, std::size_t count)
{
    const std::u8string_view text = view;
    std::size_t at = 0;
    for (std::size_t steps = 0; steps < count && at < text.size(); ++steps) {
        Next(text, at);
    }
    return at;
}

std::size_t Utf8::LastCharacterStart(Utf8View view)
{
    const std::u8string_view text = view;
    if (text.empty()) {
        return 0;
    }
    constexpr std::size_t kLongest = 4;
    const auto isContinuation = [](char8_t byte) { return (byte & 0xC0) == 0x80; };
    std::size_t start = text.size() - 1;
    // Goes back over at most three continuation bytes to a possible lead byte; decoding forward
    // from there then shows whether the sequence reaches exactly to the end.
    while (start > 0 && text.size() - start < kLongest && isContinuation(text[start])) {
        --start;
    }
    std::size_t end = start;
    const char32_t last = Next(text, end);
    // A sequence cut short at the end decodes to the end as well, but as U+FFFD.
    const bool whole = end == text.size() && IsWellFormedStep(text.substr(start), last);
    // If not, the last byte counts alone: for the letter A followed by a stray 82 the result is 1,
    // not 0.
    return whole ? start : text.size() - 1;
}

void Utf8::Append(std::string& out, char32_t codePoint)
{
    AppendCodePoint(out, codePoint);
}

void Utf8::Append(std::u8string& out, char32_t codePoint)
{
    AppendCodePoint(out, codePoint);
}

void Utf8::AppendValid(std::string& out, Utf8View view)
{
    const std::u8string_view text = view;
    const std::string_view chars = view.Chars();
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        const char32_t codePoint = Next(text, at);
        if (IsWellFormedStep(text.substr(start, at - start), codePoint)) {
            // Well-formed bytes are copied as they are; the offsets found in text serve for chars
            // too.
            out.append(chars.substr(start, at - start));
        } else {
            Append(out, kReplacement);
        }
    }
}

} // namespace pinewhistle
