/// @class pinewhistle::Utf8View
/// UTF-8 text as a game passes it to the engine, in whichever string type it holds: a
/// std::string or std::string_view (text typed, read from a file, built with +), a string
/// literal, or the char8_t forms (std::u8string, std::u8string_view, u8"..."). Every form is
/// taken as it is, without a copy and without a cast at the call, and every form means the same
/// bytes: a char string is UTF-8 here, never Latin-1 (a game asks for Latin-1 by name, with
/// Latin1). The bytes need not be well-formed: each reader says what it makes of ill-formed
/// input (see Utf8).
///
/// A parameter type: it refers to the caller's characters and is not kept past the call that
/// took it. Built from a temporary string, it lives as long as that temporary does.
#pragma once

#include <string>
#include <string_view>

namespace pinewhistle {

class Utf8View {
public:
    /// The empty text.
    Utf8View() = default;
    /// A null-terminated char string; null is the empty text.
    Utf8View(const char* text) : Utf8View(text != nullptr ? std::string_view(text) : "") {}
    /// A char string view.
    Utf8View(std::string_view text)
        : bytes(reinterpret_cast<const char8_t*>(text.data()), text.size())
    {}
    /// A std::string.
    Utf8View(const std::string& text) : Utf8View(std::string_view(text)) {}
    /// A null-terminated char8_t string; null is the empty text.
    Utf8View(const char8_t* text) : Utf8View(text != nullptr ? std::u8string_view(text) : u8"") {}
    /// A char8_t string view.
    Utf8View(std::u8string_view text) : bytes(text) {}
    /// A std::u8string.
    Utf8View(const std::u8string& text) : bytes(text) {}

    /// The bytes as char8_t: also how a UTF-8 std::string reaches a call that takes only that
    /// form, TextRenderer::RenderText's UTF-8 one (whose char strings are bytes):
    /// RenderText(font, Utf8View(text), ...).
    operator std::u8string_view() const { return bytes; }
    /// The bytes as char, to keep in a std::string or print.
    std::string_view Chars() const
    {
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }

private:
    std::u8string_view bytes;
};

} // namespace pinewhistle
