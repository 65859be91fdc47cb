/// @class pinewhistle::Latin1
/// Text whose bytes are Latin-1, asked for by name: DrawText(font, Latin1(text), ...). Each byte
/// is one code point of its own value (0xE4 is ä), as in the single-byte Windows-1252 texts of
/// older systems, in the letters both share. A char string the text calls are given otherwise is
/// UTF-8 (Utf8View); RenderText's char strings are bytes as this one is, as it has always said.
///
/// A parameter type: it refers to the caller's bytes and is not kept past the call that took
/// it (a TextBlock keeps the text itself, as UTF-8).
#pragma once

#include <string_view>

namespace pinewhistle {

class Latin1 {
public:
    /// The bytes of text, each one code point.
    explicit Latin1(std::string_view text) : bytes(text) {}

    /// The bytes as given.
    std::string_view Bytes() const { return bytes; }

private:
    std::string_view bytes;
};

} // namespace pinewhistle
