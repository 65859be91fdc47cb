// A font file read whole and initialised with stb_truetype directly, without the registry.
#pragma once

#include <stb/stb_truetype.h>

#include <vector>

struct FontFile {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

// The bytes stay where they are for as long as the record is used. Fails the current test
// when the file cannot be read or initialised.
void LoadFontFile(const char* path, FontFile& font);
