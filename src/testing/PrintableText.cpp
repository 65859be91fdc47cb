// PrintableText: each character decoded as the text calls decode it (Utf8::Next); what is not
// well-formed, or what would steer a terminal, is escaped byte by byte.
#include "testing/PrintableText.h"

#include "pinewhistle/core/Utf8.h"

namespace pinewhistle {

namespace {

constexpr char32_t kLastC0 = 0x1F;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kLastC1 = 0x9F;

void AppendEscaped(std::string& out, std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        out += "\\x";
        out += kDigits[value >> 4];
        out += kDigits[value & 0xF];
    }
}

bool Printable(char32_t character)
{
    return character > kLastC0 && (character < kDelete || character > kLastC1);
}

} // namespace

std::string PrintableText(std::string_view bytes, std::size_t longest)
{
    const std::string_view shown = bytes.substr(0, longest);
    std::string out;
    for (std::size_t at = 0; at < shown.size();) {
        const std::size_t start = at;
        const char32_t character = Utf8::Next(shown, at);
        const std::string_view taken = shown.substr(start, at - start);
        // The replacement stands for ill-formed bytes unless the text held U+FFFD itself.
        const bool wellFormed = character != Utf8::kReplacement || taken == "\xEF\xBF\xBD";
        if (character == U'\\') {
            out += "\\\\";
        } else if (wellFormed && Printable(character)) {
            out += taken;
        } else {
            AppendEscaped(out, taken);
        }
    }
    return bytes.size() > longest ? out + "..." : out;
}

} // namespace pinewhistle
