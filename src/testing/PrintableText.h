// PrintableText: bytes from a file made safe to quote in a line: a terminal never sees their
// control characters, and a log never gets invalid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pinewhistle {

// The bytes with every control character (C0, DEL, C1) and every byte of an ill-formed UTF-8
// sequence written as \xNN and a backslash as \\; cut after longest bytes of the original,
// with "..." to say so.
std::string PrintableText(std::string_view bytes, std::size_t longest);

} // namespace pinewhistle
