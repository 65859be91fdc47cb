// The tuned rasteriser pass against the literal one: every pixel word equal, over every byte
// value, a range of sizes, three real fonts (two TrueType, one CFF) and the engine's own texts,
// plus a font whose line is shorter than its glyphs, so boxes are cut or wholly outside.
#include "text/TextRasterizer.h"

#include "ReferenceRasterizer.h"

#include "ByteValues.h"
#include "FontFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

void PutBigEndian16(std::vector<unsigned char>& bytes, int offset, int value)
{
    const auto word = static_cast<std::uint16_t>(value);
    bytes[static_cast<std::size_t>(offset)] = static_cast<unsigned char>(word >> 8);
    bytes[static_cast<std::size_t>(offset) + 1] = static_cast<unsigned char>(word & 0xFFu);
}

testing::AssertionResult SamePixels(const stbtt_fontinfo& font, const std::string& text, int size,
                                    SDL_Color color)
{
    TextBitmap reference;
    TextBitmap ours;
    const bool referenceDrew = ReferenceRasterizer::Rasterize(font, text, size, color, reference);
    const bool oursDrew = TextRasterizer::Rasterize(font, text, size, color, ours);
    if (referenceDrew != oursDrew) {
        return testing::AssertionFailure()
               << "reference drew: " << referenceDrew << ", ours drew: " << oursDrew;
    }
    if (ours.width != reference.width || ours.height != reference.height) {
        return testing::AssertionFailure()
               << "size " << ours.width << "x" << ours.height << ", reference " << reference.width
               << "x" << reference.height;
    }
    if (ours.pixels.size() != reference.pixels.size()) {
        return testing::AssertionFailure() << "buffer of " << ours.pixels.size() << " words, "
                                           << "reference " << reference.pixels.size();
    }
    for (std::size_t i = 0; i < ours.pixels.size(); ++i) {
        if (ours.pixels[i] != reference.pixels[i]) {
            // AssertionResult streams each value on its own, so the words are made hex here.
            std::ostringstream words;
            words << std::hex << "0x" << ours.pixels[i] << ", reference 0x" << reference.pixels[i];
            const std::size_t width = static_cast<std::size_t>(ours.width);
            return testing::AssertionFailure()
                   << "first differing word, " << i << " of " << ours.pixels.size() << ": "
                   << words.str() << " at (" << i % width << ", " << i / width << ") of "
                   << ours.width << "x" << ours.height;
        }
    }
    return testing::AssertionSuccess();
}

constexpr SDL_Color kColors[] = {
    {255, 255, 255, 255}, {255, 128, 0, 64}, {0, 0, 0, 0}, {1, 2, 3, 4}, {18, 52, 86, 120},
};

class TextRasterizerIdentityTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override { LoadFontFile(GetParam(), font); }

    FontFile font;
};

INSTANTIATE_TEST_SUITE_P(Fonts, TextRasterizerIdentityTest,
                         testing::Values(ROBOTO_BOLD_FONT, DEJAVU_SANS_FONT, NIMBUS_SANS_OTF_FONT));

} // namespace

TEST_P(TextRasterizerIdentityTest, EveryByteValueAtEverySizeUpTo64)
{
    SCOPED_TRACE(std::string("font ") + GetParam());
    const std::string allBytes = AllByteValues();
    for (int size = 1; size <= 64; ++size) {
        SCOPED_TRACE("size " + std::to_string(size));
        const SDL_Color color = kColors[static_cast<std::size_t>(size) % std::size(kColors)];
        // In one line every glyph has neighbours whose boxes overlap its own; alone, each glyph
        // meets all four edges of its text.
        ASSERT_TRUE(SamePixels(font.info, allBytes, size, color)) << "all byte values";
        for (const char byte : allBytes) {
            ASSERT_TRUE(SamePixels(font.info, std::string(1, byte), size, color))
                << "byte " << static_cast<int>(static_cast<unsigned char>(byte));
        }
    }
}

TEST_P(TextRasterizerIdentityTest, EngineTextsAndTextsWithRepeatsOrRefusals)
{
    SCOPED_TRACE(std::string("font ") + GetParam());
    struct Case {
        const char* name;
        std::string text;
        int size;
    };
    const Case cases[] = {
        {"overlay", "144", 24},
        {"scene caption", "GameScene l\xE4uft!", 10},
        {"the benchmarks' 120-byte sentence",
         "The quick brown fox jumps over the lazy dog, while Pinewhistle rasterises every label "
         "anew, frame after frame, at 48 px.",
         48},
        {"bytes 0x20 to 0xFF", AllByteValues().substr(0x20), 16},
        {"overlay at a large size", "144", 150},
        {"one glyph many times", std::string(40, 'W'), 33},
        {"bytes without glyphs share one", "\x01\x02\x03\x7F\x01", 20},
        {"negative bearing first and last", "jfj", 90},
        {"only spaces", "    ", 20},
        {"empty text", "", 24},
        {"size 0", "abc", 0},
        {"negative size", "abc", -5},
        {"pixel count beyond INT_MAX", std::string(1000, 'W'), 2000},
        {"size INT_MAX", "1", INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const SDL_Color color : kColors) {
            ASSERT_TRUE(SamePixels(font.info, c.text, c.size, color));
        }
    }
}

TEST_P(TextRasterizerIdentityTest, RefusalLeavesTheOutputUntouched)
{
    TextBitmap bitmap;
    bitmap.width = -7;
    bitmap.height = -9;
    EXPECT_FALSE(TextRasterizer::Rasterize(font.info, std::string(1000, 'W'), 2000,
                                           {255, 255, 255, 255}, bitmap));
    EXPECT_EQ(bitmap.width, -7);
    EXPECT_EQ(bitmap.height, -9);
    EXPECT_TRUE(bitmap.pixels.empty());
}

// The same font with its line squeezed below the baseline to half the depth of g, and the
// advance of W set to nothing: descenders reach past the bottom edge and are cut at the top,
// glyphs above the baseline lie wholly outside, and a W at the end lies wholly right of the text.
TEST_P(TextRasterizerIdentityTest, GlyphsCutOrWhollyOutsideAShortLine)
{
    SCOPED_TRACE(std::string("font ") + GetParam());
    int gx0 = 0, gy0 = 0, gx1 = 0, gy1 = 0;
    ASSERT_NE(stbtt_GetCodepointBox(&font.info, 'g', &gx0, &gy0, &gx1, &gy1), 0);
    ASSERT_LT(gy0, 0) << "g descends below the baseline";
    PutBigEndian16(font.bytes, font.info.hhea + 4, 0);
    PutBigEndian16(font.bytes, font.info.hhea + 6, gy0 / 2);
    PutBigEndian16(font.bytes, font.info.hhea + 8, 0);
    const int glyphW = stbtt_FindGlyphIndex(&font.info, 'W');
    const int longMetrics = (font.bytes[static_cast<std::size_t>(font.info.hhea) + 34] << 8) |
                            font.bytes[static_cast<std::size_t>(font.info.hhea) + 35];
    ASSERT_LT(glyphW, longMetrics) << "W's advance has its own entry";
    PutBigEndian16(font.bytes, font.info.hmtx + 4 * glyphW, 0);

    struct Case {
        std::string text;
        std::vector<int> sizes;
    };
    const Case cases[] = {
        {"gjpqy", {5, 17, 40, 64}}, {"Hg", {5, 17, 40, 64}},    {"AgW", {5, 17, 40, 64}},
        {"jW", {5, 17, 40, 64}},    {AllByteValues(), {5, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (const int size : c.sizes) {
            SCOPED_TRACE(size);
            ASSERT_TRUE(SamePixels(font.info, c.text, size, {200, 100, 50, 255}));
        }
    }
}
