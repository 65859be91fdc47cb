// The validator over what the UTF-8 path reads beyond the byte path: kern and GPOS pair
// adjustments as stbtt_GetGlyphKernAdvance reads them, and glyphs only code points past U+00FF
// reach. Fonts built here: sound tables are accepted and stb_truetype gives their values;
// tables whose reads would leave them are refused for the UTF-8 path, while the byte path,
// which never reads them, keeps the font.
#include "text/FontValidator.h"

#include "FontBuilder.h"
#include "SdlLogCapture.h"
#include "pinewhistle/text/FontManager.h"
#include "pinewhistle/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace font_builder;
using pinewhistle::FontValidator;

constexpr int kGlyphs = 4;
constexpr int kAdjustment = -120;

Bytes Square(int size)
{
    return SimpleGlyph({{{0, 0}, {0, 200 * size}, {100 * size, 200 * size}}});
}

// 'A', 'B', 'C' to glyphs 1-3.
Bytes Latin()
{
    return CmapFormat4({{'A', 'C', 1 - 'A', {}}});
}

Bytes FontWith(const std::vector<Table>& tables, const Bytes& cmap = Latin())
{
    std::vector<Bytes> glyphs{{}};
    for (int size = 1; size < kGlyphs; ++size) {
        glyphs.push_back(Square(size));
    }
    return TrueTypeFont(glyphs, cmap, {}, tables);
}

// kern version 0, one horizontal format 0 subtable of pairs (left, right, value).
Bytes Kern(const std::vector<std::array<int, 3>>& pairs, int claimedPairs)
{
    Writer w;
    w.U16(0).U16(1);
    w.U16(0).U16(static_cast<std::uint32_t>(14 + 6 * pairs.size())).U16(1);
    w.U16(static_cast<std::uint32_t>(claimedPairs)).U16(0).U16(0).U16(0);
    for (const auto& pair : pairs) {
        w.U16(static_cast<std::uint32_t>(pair[0])).U16(static_cast<std::uint32_t>(pair[1]));
        w.U16(static_cast<std::uint32_t>(pair[2]) & 0xFFFF);
    }
    return w.bytes;
}

// GPOS 1.0 with one lookup of the type holding one subtable.
Bytes Gpos(int lookupType, const Bytes& subtable, int lookupCount = 1)
{
    Writer w;
    w.U16(1).U16(0).U16(0).U16(0).U16(10);
    // Lookup list at 10: its lookups at 4 from it; the subtable 8 past the lookup.
    w.U16(static_cast<std::uint32_t>(lookupCount)).U16(4);
    w.U16(static_cast<std::uint32_t>(lookupType)).U16(0).U16(1).U16(8);
    w.Append(subtable);
    return w.bytes;
}

// Coverage format 1 of glyphs 1 .. count.
Bytes CoverageOfFirst(int count)
{
    Writer w;
    w.U16(1).U16(static_cast<std::uint32_t>(count));
    for (int glyph = 1; glyph <= count; ++glyph) {
        w.U16(static_cast<std::uint32_t>(glyph));
    }
    return w.bytes;
}

// Coverage format 2: glyphs 1 .. 3 from coverage index firstIndex on.
Bytes CoverageRangeFrom(int firstIndex)
{
    Writer w;
    w.U16(2).U16(1).U16(1).U16(3).U16(static_cast<std::uint32_t>(firstIndex));
    return w.bytes;
}

// Pair adjustment format 1 with one pair set holding (2, kAdjustment) after the coverage;
// pairSetCount and the pair count as claimed.
Bytes PairFormat1(const Bytes& coverage, int pairSetCount, int pairsClaimed)
{
    Writer w;
    const std::uint32_t coverageAt = 12;
    const auto pairSetAt = static_cast<std::uint32_t>(coverageAt + coverage.size());
    w.U16(1).U16(coverageAt).U16(4).U16(0).U16(static_cast<std::uint32_t>(pairSetCount));
    w.U16(pairSetAt);
    w.Append(coverage);
    w.U16(static_cast<std::uint32_t>(pairsClaimed)).U16(2).U16(kAdjustment & 0xFFFF);
    return w.bytes;
}

// Pair adjustment format 2: glyph 1 in class 1 of the first definition, glyph 2 in class 1 of
// the second; class counts as claimed, records for 2 x 2 classes.
Bytes PairFormat2(int class1Count, int class2Count, int classDefGlyphs)
{
    Writer w;
    const std::uint32_t coverageAt = 16 + 2 * 4;
    const std::uint32_t classDef1At = coverageAt + 6;
    const std::uint32_t classDef2At = classDef1At + 8;
    w.U16(2).U16(coverageAt).U16(4).U16(0).U16(classDef1At).U16(classDef2At);
    w.U16(static_cast<std::uint32_t>(class1Count)).U16(static_cast<std::uint32_t>(class2Count));
    w.U16(0).U16(0).U16(0).U16(kAdjustment & 0xFFFF);
    w.U16(1).U16(1).U16(1);
    w.U16(1).U16(1).U16(static_cast<std::uint32_t>(classDefGlyphs)).U16(1);
    w.U16(1).U16(2).U16(static_cast<std::uint32_t>(classDefGlyphs)).U16(1);
    return w.bytes;
}

int StbAdjustment(const Bytes& font)
{
    stbtt_fontinfo info;
    EXPECT_NE(stbtt_InitFont(&info, font.data(), 0), 0);
    return stbtt_GetGlyphKernAdvance(&info, 1, 2);
}

struct KerningCase {
    const char* what;
    Bytes font;
};

TEST(ValidatorKerning, AcceptsSoundPairTablesAndStbGivesTheirValues)
{
    const std::vector<KerningCase> cases = {
        {"kern format 0", FontWith({{"kern", Kern({{1, 2, kAdjustment}, {2, 3, 40}}, 2)}})},
        {"GPOS pair format 1",
         FontWith({{"GPOS", Gpos(2, PairFormat1(CoverageOfFirst(1), 1, 1))}})},
        {"GPOS pair format 2", FontWith({{"GPOS", Gpos(2, PairFormat2(2, 2, 1))}})},
        {"GPOS first, kern unread",
         FontWith({{"GPOS", Gpos(2, PairFormat1(CoverageOfFirst(1), 1, 1))},
                   {"kern", Kern({}, 60000)}})},
    };
    for (const KerningCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(FontValidator::CoversUnicode(c.font));
        EXPECT_EQ(StbAdjustment(c.font), kAdjustment);
    }
}

TEST(ValidatorKerning, RefusesPairTablesThatReadPastThemselves)
{
    Bytes lookupPastTable = Gpos(2, PairFormat1(CoverageOfFirst(1), 1, 1));
    Put16(lookupPastTable, 12, 0xFFF0);
    const std::vector<KerningCase> cases = {
        {"kern claiming more pairs than it holds", FontWith({{"kern", Kern({{1, 2, 5}}, 2)}})},
        {"GPOS claiming more lookups than it lists", FontWith({{"GPOS", Gpos(7, {}, 400)}})},
        {"GPOS lookup past the table", FontWith({{"GPOS", lookupPastTable}})},
        {"pair set offsets read for coverage indices past the pair sets",
         FontWith({{"GPOS", Gpos(2, PairFormat1(CoverageRangeFrom(5000), 1, 1))}})},
        {"pair set claiming more pairs than it holds",
         FontWith({{"GPOS", Gpos(2, PairFormat1(CoverageOfFirst(1), 1, 9))}})},
        {"class records for more classes than are held",
         FontWith({{"GPOS", Gpos(2, PairFormat2(40, 40, 1))}})},
        {"class definition of more glyphs than it holds",
         FontWith({{"GPOS", Gpos(2, PairFormat2(2, 2, 3))}})},
    };
    for (const KerningCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(FontValidator::IsSafe(c.font));
        EXPECT_FALSE(FontValidator::CoversUnicode(c.font));
    }
}

TEST(ValidatorKerning, ChecksGlyphsOnlyCodePointsPastLatin1Reach)
{
    // U+1F600 to glyph 3 through a format 12 group; 'A' to glyph 1.
    const Bytes cmap = CmapFormat12Or13(12, {{'A', 'A', 1}, {0x1F600, 0x1F600, 3}});
    Bytes damaged = FontWith({}, cmap);
    ASSERT_TRUE(FontValidator::CoversUnicode(damaged));
    // Glyph 3's contour count says 30000 contours in a glyph of a few bytes.
    const std::size_t glyph3 =
        TableOffset(damaged, "glyf") + Get32(damaged, TableOffset(damaged, "loca") + 12);
    Put16(damaged, glyph3, 30000);
    EXPECT_TRUE(FontValidator::IsSafe(damaged));
    EXPECT_FALSE(FontValidator::CoversUnicode(damaged)) << "a broken glyph only U+1F600 reaches";

    const Bytes pastGlyphs = FontWith({}, CmapFormat12Or13(12, {{0x10000, 0x10010, 1}}));
    EXPECT_FALSE(FontValidator::CoversUnicode(pastGlyphs))
        << "a group mapping past the glyphs above U+FFFF";
}

TEST(ValidatorKerning, AFontCheckedForTheBytePathOnlyIsDrawnAsLatin1Unkerned)
{
    // A kern table claiming more pairs than it holds, and U+1F600 mapped to glyph 3.
    const Bytes font = FontWith({{"kern", Kern({{1, 2, kAdjustment}}, 400)}},
                                CmapFormat12Or13(12, {{'A', 'C', 1}, {0x1F600, 0x1F600, 3}}));
    ASSERT_FALSE(FontValidator::CoversUnicode(font));
    pinewhistle::FontManager fonts;
    ASSERT_TRUE(fonts.LoadFromMemory("Damaged", font));
    const pinewhistle::TextRenderer text(nullptr, &fonts);
    const auto width = [&](std::u8string_view utf8, bool kerning) {
        int w = 0;
        int h = 0;
        EXPECT_TRUE(text.MeasureText("Damaged", utf8, 50, &w, &h, {0, {}, kerning}));
        return w;
    };
    SdlLogCapture log;
    EXPECT_EQ(width(u8"AB", true), width(u8"AB", false)) << "not kerned";
    EXPECT_EQ(width(u8"\U0001F600", true), width(u8"\U0010FFFD", true))
        << "the missing glyph, not glyph 3";
    EXPECT_GT(width(u8"\U0001F600", true), 0);
    EXPECT_TRUE(log.Messages().empty());
}

} // namespace
