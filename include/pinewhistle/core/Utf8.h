/// @class pinewhistle::Utf8
/// UTF-8 helpers for games, by the rules the engine's text calls decode with, so that what a
/// helper counts or cuts is what they draw. Every helper takes its text as a Utf8View (any
/// string form) and answers byte counts or positions, never a copy: text.substr(0, n) keeps the
/// caller's type.
///
/// Ill-formed input follows the Unicode standard's practice for it (the "maximal subpart", as
/// the WHATWG encoding standard does): a stray continuation byte, a byte that never starts a
/// sequence (C0, C1, F5-FF), an overlong form, a surrogate, a value past U+10FFFF or a sequence
/// cut short is one U+FFFD for each longest start of a well-formed sequence (at least one
/// byte), and nothing is read past the text's end. A step is what Next takes at a time: one
/// well-formed code point, or one such ill-formed part; the positions between steps are the
/// text's boundaries.
#pragma once

#include "pinewhistle/core/Utf8View.h"

#include <cstddef>
#include <string>

namespace pinewhistle {

class Utf8 {
public:
    /// U+FFFD, what an ill-formed part decodes to.
    static constexpr char32_t kReplacement = U'\uFFFD';

    /// The code point of the step at position, which it moves past that step. An ill-formed
    /// part gives kReplacement, and decoding goes on at the byte that broke it. At or past the
    /// text's end it reads nothing: kReplacement, position left as it was.
    static char32_t Next(Utf8View text, std::size_t& position);
    /// True when the whole text is well-formed UTF-8; the empty text is.
    static bool IsValid(Utf8View text);
    /// The steps of the text: its code points when it is well-formed, and each ill-formed part
    /// counted once, as the text calls draw one U+FFFD for it.
    static std::size_t Count(Utf8View text);
    /// The length of the longest start of the text that is at most maxBytes long and ends at a
    /// boundary: where to cut a text for a buffer or a field of that many bytes.
    static std::size_t CutToBytes(Utf8View text, std::size_t maxBytes);
    /// The length of the start of the text that holds its first count steps (the whole text when
    /// it has fewer): where to cut a text to that many characters.
    static std::size_t CutToCodePoints(Utf8View text, std::size_t count);
    /// The byte at which the text's last whole code point starts, or its last byte when the
    /// text does not end in one (a sequence cut short, a stray byte); 0 for the empty text.
    /// What Backspace erases from: text.erase(Utf8::LastCharacterStart(text)).
    static std::size_t LastCharacterStart(Utf8View text);

    /// Appends the code point's UTF-8 sequence; a surrogate or a value past U+10FFFF, which no
    /// UTF-8 text holds, appends U+FFFD.
    static void Append(std::string& out, char32_t codePoint);
    /// The same for char8_t text.
    static void Append(std::u8string& out, char32_t codePoint);
    /// Appends the text with every ill-formed part replaced by U+FFFD (a well-formed U+FFFD
    /// stays as it came): the text as the text calls draw it, and always well-formed.
    static void AppendValid(std::string& out, Utf8View text);
};

} // namespace pinewhistle
