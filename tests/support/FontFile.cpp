// FontFile: reads the file and hands it to stbtt_InitFont.
#include "FontFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

void LoadFontFile(const char* path, FontFile& font)
{
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    font.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    ASSERT_NE(stbtt_InitFont(&font.info, font.bytes.data(), 0), 0) << path;
}
