// Utf8: checking and repairing UTF-8 text as it arrives from SDL's text events, and finding
// where its last character starts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pinewhistle {

class Utf8 {
public:
    // Appends the text to out with every invalid sequence replaced by U+FFFD: one for each
    // maximal part of a sequence that could still have become valid, and one for every other
    // invalid byte (overlong forms, surrogates and values past U+10FFFF included).
    static void AppendValid(std::string& out, std::string_view text);
    // The byte at which the last whole character of the text starts, or the last byte when the
    // text does not end in one; 0 for empty text.
    static std::size_t LastCharacterStart(std::string_view text);
};

} // namespace pinewhistle
