// FontFile: reads the file and hands it to stbtt_InitFont.
#include "FontFile.h"

#include "FontBuilder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

// Reads a whole font file into memory and has stb_truetype parse those bytes; a second function
// patches two metrics in a copy.
void LoadFontFile(const char* path, FontFile& font)
{
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    font.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    ASSERT_NE(stbtt_InitFont(&font.info, font.bytes.data(), 0), 0) << path;
}

std::string RobotoWithShortFontHeight()
{
    FontFile roboto;
    LoadFontFile(ROBOTO_BOLD_FONT, roboto);
    font_builder::Bytes bytes = roboto.bytes;
    const std::size_t hhea = font_builder::TableOffset(bytes, "hhea");
    font_builder::Put16(bytes, hhea + 4, 800);
    // The cast turns -200 into 0xFF38, its two's complement form in the table's signed 16-bit
    // field.
    font_builder::Put16(bytes, hhea + 6, static_cast<std::uint16_t>(-200));
    return std::string(bytes.begin(), bytes.end());
}
