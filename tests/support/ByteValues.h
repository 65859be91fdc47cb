// Texts made of byte values, for tests that cover every code point the rasteriser can see.
#pragma once

#include <string>

// The 256 byte values 0x00-0xFF in order.
inline std::string AllByteValues()
{
    std::string text;
    for (int value = 0; value < 256; ++value) {
        text.push_back(static_cast<char>(value));
    }
    return text;
}
