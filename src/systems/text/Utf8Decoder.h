// UTF-8 decoding by the Unicode standard's rules for ill-formed input (its "maximal subpart"
// practice, the one the WHATWG encoding standard also follows): a pure function over a string
// view that never reads past its end.
#pragma once

#include <cstddef>
#include <string_view>

namespace pinewhistle {

class Utf8Decoder {
public:
    static constexpr char32_t kReplacement = U'\uFFFD';

    // The code point that starts at position, which it moves past what it took; position must
    // be below text.size(). A sequence that is not well-formed (a stray continuation byte, C0,
    // C1 or F5-FF, an overlong form, a surrogate, a value past U+10FFFF, a sequence cut short)
    // yields kReplacement for its longest start that could still have begun a well-formed
    // sequence (at least one byte), and decoding goes on at the byte that broke it.
    static char32_t Next(std::u8string_view text, std::size_t& position);
};

} // namespace pinewhistle
