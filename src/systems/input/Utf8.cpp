// Utf8: the text stack's decoder (Utf8Decoder) splits the bytes into characters; a well-formed
// one is kept as it came, every other part becomes U+FFFD.
#include "systems/input/Utf8.h"

#include "systems/text/Utf8Decoder.h"

namespace pinewhistle {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::u8string_view AsUtf8(std::string_view text)
{
    return {reinterpret_cast<const char8_t*>(text.data()), text.size()};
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
        const std::size_t start = at;
        // A well-formed U+FFFD is its own three bytes, the same as the replacement written.
        if (Utf8Decoder::Next(AsUtf8(text), at) == Utf8Decoder::kReplacement) {
            out.append(kReplacement);
        } else {
            out.append(text.substr(start, at - start));
        }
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
    std::size_t end = start;
    const char32_t last = Utf8Decoder::Next(AsUtf8(text), end);
    // A sequence cut short at the end decodes to the end as well, but as U+FFFD.
    const bool whole = end == text.size() &&
                       (last != Utf8Decoder::kReplacement || text.substr(start) == kReplacement);
    return whole ? start : text.size() - 1;
}

} // namespace pinewhistle
