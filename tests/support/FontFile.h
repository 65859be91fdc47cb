// A font file read whole and initialised with stb_truetype directly, without the registry.
#pragma once

#include <stb/stb_truetype.h>

#include <string>
#include <vector>

struct FontFile {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

// The bytes stay where they are for as long as the record is used. Fails the current test
// when the file cannot be read or initialised.
void LoadFontFile(const char* path, FontFile& font);

// Roboto Bold with its hhea ascender and descender cut to 800 and -200 units: its glyphs then
// reach more than twice the font height, past the top and bottom of a text's box, yet the font
// stays inside what the registry accepts.
std::string RobotoWithShortFontHeight();
