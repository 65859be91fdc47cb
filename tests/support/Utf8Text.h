// UTF-8 made from code points, for the tests, benchmarks and fuzz targets of the UTF-8 path.
#pragma once

#include <string>

// Appends the code point's well-formed UTF-8 sequence (the caller passes no surrogate and
// nothing past U+10FFFF).
inline void AppendUtf8(std::u8string& utf8, char32_t codePoint)
{
    const auto unit = [&utf8](char32_t value) { utf8.push_back(static_cast<char8_t>(value)); };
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

// Each byte as the Latin-1 code point of its value.
inline std::u8string Utf8OfLatin1(const std::string& bytes)
{
    std::u8string utf8;
    for (const char byte : bytes) {
        AppendUtf8(utf8, static_cast<unsigned char>(byte));
    }
    return utf8;
}
