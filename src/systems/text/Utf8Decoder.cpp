// Utf8Decoder: the well-formed byte sequences of the Unicode standard's table 3-7, read one
// byte at a time; the second byte's range depends on the first, which is what excludes
// overlong forms, surrogates and values past U+10FFFF.
#include "systems/text/Utf8Decoder.h"

namespace pinewhistle {

namespace {

struct LeadByte {
    // Continuation bytes that follow: 0 for a byte that cannot start a sequence.
    int continuations;
    char32_t bits;
    // The range the first continuation byte must lie in.
    unsigned char secondLow;
    unsigned char secondHigh;
};

LeadByte Classify(unsigned char byte)
{
    if (byte >= 0xC2 && byte <= 0xDF) {
        return {1, byte & 0x1Fu, 0x80, 0xBF};
    }
    if (byte >= 0xE0 && byte <= 0xEF) {
        const unsigned char low = byte == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = byte == 0xED ? 0x9F : 0xBF;
        return {2, byte & 0x0Fu, low, high};
    }
    if (byte >= 0xF0 && byte <= 0xF4) {
        const unsigned char low = byte == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = byte == 0xF4 ? 0x8F : 0xBF;
        return {3, byte & 0x07u, low, high};
    }
    return {0, 0, 0, 0};
}

} // namespace

char32_t Utf8Decoder::Next(std::u8string_view text, std::size_t& position)
{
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
        if (byte < low || byte > high) {
            return kReplacement;
        }
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
        ++position;
        low = 0x80;
        high = 0xBF;
    }
    return codePoint;
}

} // namespace pinewhistle
