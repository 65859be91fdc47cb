// The validator over every cmap format stb_truetype reads (0, 4, 6, 12, 13), on fonts built
// here: a sound subtable is accepted and stb_truetype finds and draws the glyphs it maps; one
// that maps past the glyphs or reads past the table is refused.
#include "text/FontValidator.h"

#include "FontBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

using namespace font_builder;
using pinewhistle::FontValidator;

// Valid glyph ids run from 0 to 3, so kGlyphs itself is the first id past the end, and the refused
// cases below use it as such.
constexpr int kGlyphs = 4;

// Glyph 0 empty, glyphs 1-3 squares of different sizes.
Bytes FontWith(const Bytes& subtable)
{
    // The inner braces make one empty entry, glyph 0, so the outlines pushed next land at the
    // index equal to their size.
    std::vector<Bytes> glyphs{{}};
    for (int size = 1; size < kGlyphs; ++size) {
        glyphs.push_back(SimpleGlyph({{{0, 0}, {0, 200 * size}, {100 * size, 200 * size}}}));
    }
    return TrueTypeFont(glyphs, subtable);
}

// The cmap subtable of a font FontWith built starts 12 bytes into its cmap table.
std::size_t Subtable(const Bytes& font)
{
    // A 4-byte cmap header and one 8-byte encoding record make the 12, which holds only while the
    // font has a single record.
    return TableOffset(font, "cmap") + 12;
}

// Only the glyph for 'B' varies: 2 gives a sound table, kGlyphs one that maps past the glyphs.
// Code point 255 fills the last entry, so the far end of the array is exercised too.
std::array<std::uint8_t, 256> Format0Glyphs(std::uint8_t forB)
{
    std::array<std::uint8_t, 256> glyphs{};
    glyphs['A'] = 1;
    glyphs['B'] = forB;
    glyphs[255] = 3;
    return glyphs;
}

struct SoundCmap {
    std::string what;
    Bytes subtable;
    // The glyph of each code point named here; every other one maps to glyph 0.
    std::map<int, int> glyphs;
};

} // namespace

TEST(ValidatorCmap, AcceptsEachFormatAndStbFindsItsGlyphs)
{
    // In format 4 a delta is added to the code point: 1 - 'A' is -64, so 'C' (67) gives glyph 3.
    // Format 12 counts up from its start glyph, while format 13 gives its whole range the same
    // one.
    const std::vector<SoundCmap> cases{
        {"format 0", CmapFormat0(Format0Glyphs(2)), {{'A', 1}, {'B', 2}, {255, 3}}},
        {"format 6", CmapFormat6('A', {1, 2, 3}), {{'A', 1}, {'B', 2}, {'C', 3}}},
        {"format 6 starting at 0", CmapFormat6(0, {3, 0, 1}), {{0, 3}, {2, 1}}},
        {"format 4 by delta and by glyph ids",
         CmapFormat4({{'A', 'C', 1 - 'A', {}}, {'a', 'b', 0, {3, 2}}}),
         {{'A', 1}, {'B', 2}, {'C', 3}, {'a', 3}, {'b', 2}}},
        {"format 4 with one segment", CmapFormat4({{'x', 'x', 2 - 'x', {}}}), {{'x', 2}}},
        {"format 12",
         CmapFormat12Or13(12, {{'A', 'C', 1}, {0xE0, 0xE1, 2}}),
         {{'A', 1}, {'B', 2}, {'C', 3}, {0xE0, 2}, {0xE1, 3}}},
        {"format 13",
         CmapFormat12Or13(13, {{'0', '2', 2}, {'A', 'A', 3}}),
         {{'0', 2}, {'1', 2}, {'2', 2}, {'A', 3}}},
    };
    for (const SoundCmap& sound : cases) {
        SCOPED_TRACE(sound.what);
        const Bytes font = FontWith(sound.subtable);
        EXPECT_TRUE(FontValidator::IsSafe(font));
        // Walking all 256 code points also checks that the unlisted ones fall back to glyph 0.
        for (int codePoint = 0; codePoint < 256; ++codePoint) {
            const auto mapped = sound.glyphs.find(codePoint);
            const int expected = mapped == sound.glyphs.end() ? 0 : mapped->second;
            const StbGlyph drawn = DrawWithStb(font, codePoint);
            // A wrong glyph ends the test here, as the ink check below only means something for
            // the right one.
            ASSERT_EQ(drawn.glyph, expected) << "code point " << codePoint;
            EXPECT_EQ(drawn.inkedPixels > 0, expected != 0) << "code point " << codePoint;
        }
    }
}

TEST(ValidatorCmap, Format0ShorterThan256CodePointsMapsTheRestToGlyph0)
{
    Bytes font = FontWith(CmapFormat0(Format0Glyphs(2)));
    // The length field counts the 6-byte header, so 6 + 66 leaves entries for code points 0 to 65.
    // The bytes for 'B' and 255 still hold 2 and 3, so getting 0 shows that the length is obeyed.
    Put16(font, Subtable(font) + 2, 6 + 'B'); // 'B' and above now lie past the subtable's end
    ASSERT_TRUE(FontValidator::IsSafe(font));
    EXPECT_EQ(DrawWithStb(font, 'A').glyph, 1);
    EXPECT_EQ(DrawWithStb(font, 'B').glyph, 0);
    EXPECT_EQ(DrawWithStb(font, 255).glyph, 0);
}

TEST(ValidatorCmap, RefusesSubtablesThatMapPastTheGlyphsOrReadPastTheTable)
{
    struct Damaged {
        std::string what;
        Bytes subtable;
        std::function<void(Bytes&)> damage;
    };
    // For subtables that are already wrong as built.
    const auto none = [](Bytes&) {};
    // Format 12 from kGlyphs - 2 maps 'A' to 2, 'B' to 3 and 'C' to 4, one too far. A start of
    // 0xFFFFFFFF is -1 as a signed int.
    const std::vector<Damaged> cases{
        {"format 0 mapping past numGlyphs", CmapFormat0(Format0Glyphs(kGlyphs)), none},
        {"format 0 claiming more bytes than the cmap table holds", CmapFormat0(Format0Glyphs(2)),
         [](Bytes& f) { Put32(f, TableRecordAt(f, "cmap") + 12, 12 + 6 + 100); }},
        {"format 6 mapping past numGlyphs", CmapFormat6('A', {1, kGlyphs, 3}), none},
        {"format 6 with more entries than the table holds", CmapFormat6('A', {1, 2, 3}),
         [](Bytes& f) { Put16(f, Subtable(f) + 8, 0xFFFF); }},
        {"format 4 mapping by delta past numGlyphs", CmapFormat4({{'A', 'C', kGlyphs - 'A', {}}}),
         none},
        {"format 4 mapping by glyph id past numGlyphs", CmapFormat4({{'a', 'b', 0, {1, 9}}}), none},
        {"format 4 with a search of 17 halvings", CmapFormat4({{'A', 'C', 1 - 'A', {}}}),
         [](Bytes& f) { Put16(f, Subtable(f) + 10, 17); }},
        {"format 12 mapping past numGlyphs", CmapFormat12Or13(12, {{'A', 'C', kGlyphs - 2}}), none},
        {"format 12 whose glyph ids wrap to negative",
         CmapFormat12Or13(12, {{'A', 'C', 0xFFFFFFFF}}), none},
        {"format 13 mapping past numGlyphs", CmapFormat12Or13(13, {{'A', 'Z', kGlyphs}}), none},
    };
    for (const Damaged& damaged : cases) {
        SCOPED_TRACE(damaged.what);
        Bytes font = FontWith(damaged.subtable);
        // Damage comes after building because it finds its offsets in the finished font.
        damaged.damage(font);
        EXPECT_FALSE(FontValidator::IsSafe(font));
    }
}
