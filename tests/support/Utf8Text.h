// UTF-8 made from code points, for the tests, benchmarks and fuzz targets of the UTF-8 path.
#pragma once

#include <pinewhistle/core/Utf8.h>

#include <string>

// Appends the code point's well-formed UTF-8 sequence (the caller passes no surrogate and
// nothing past U+10FFFF).
inline void AppendUtf8(std::u8string& utf8, char32_t codePoint)
{
    pinewhistle::Utf8::Append(utf8, codePoint);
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
