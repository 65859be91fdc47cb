// The shaped layout against HarfBuzz's own glyphs and positions for the same font and text
// (shaped here, straight from the font file), the bidirectional order of mixed text, the
// alignment of right-to-left paragraphs, clusters kept whole by wrapping, Latin left as the
// unshaped layout sets it, carets, and input built to be slow or deep.
#include "text/shaping/ShapedLayout.h"
#include "FontBuilder.h"
#include "pinewhistle/text/FontManager.h"
#include "text/BlockLayout.h"
#include "text/CaretMap.h"
#include "text/FontRecord.h"
#include "text/StbTrueType.h"
#include "text/TextMeasurer.h"

#include <gtest/gtest.h>
#include <hb.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace pinewhistle;

namespace {

constexpr int kSize = 32;

// One glyph of the expected result, in a form that can be compared with a placed glyph of the
// layout.
struct Reference {
    unsigned glyph;
    // The pen's distance from the run's left edge plus the glyph's offset, in pixels rounded.
    long x;
};

// HarfBuzz's glyphs for the text as one run in the font, left to right as drawn.
// The scale is the engine's for the size (stb_truetype's, by the font's ascent and descent).
std::vector<Reference> HarfBuzzRun(const std::string& path, const std::u8string& text,
                                   hb_direction_t direction, double scale)
{
    // The blob refers to these bytes without copying them, so the string has to outlive the blob,
    // face and font made from it. All of them are released before the function returns.
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    hb_blob_t* blob = hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    // A new HarfBuzz font is scaled to the face's units per em, so the positions come back in font
    // units and the scale parameter alone turns them into pixels.
    hb_font_t* font = hb_font_create(face);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, reinterpret_cast<const char*>(text.data()),
                       static_cast<int>(text.size()), 0, -1);
    // Guessing fills in the script from the text, so it must follow the call that adds the text.
    // It also fills in an unset language from the process locale, which is why the language is
    // cleared afterwards: language-specific glyph forms would otherwise depend on the machine
    // running the test. The direction is likewise replaced by the caller's.
    hb_buffer_guess_segment_properties(buffer);
    hb_buffer_set_direction(buffer, direction);
    hb_buffer_set_language(buffer, HB_LANGUAGE_INVALID);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    // After shaping, the codepoint field holds a glyph index, not a character. Both arrays belong
    // to the buffer, so their values are copied out before it is destroyed.
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<Reference> glyphs;
    // The pen stays in unrounded font units and only the sum is rounded, so rounding errors do not
    // add up along the run. HarfBuzz returns right-to-left runs in visual order too, so adding
    // advances moves from left to right for both directions.
    double pen = 0;
    for (unsigned at = 0; at < count; ++at) {
        glyphs.push_back(
            {infos[at].codepoint, std::lround((pen + positions[at].x_offset) * scale)});
        pen += positions[at].x_advance;
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return glyphs;
}

class ShapedLayoutTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so a font that cannot be loaded
    // is reported here rather than as a wrong layout.
    void SetUp() override
    {
        ASSERT_TRUE(fonts.Load("Roboto", ROBOTO_BOLD_FONT));
        ASSERT_TRUE(fonts.Load("DejaVu", DEJAVU_SANS_FONT));
        ASSERT_TRUE(fonts.Load("Devanagari", NOTO_DEVANAGARI_FONT));
        ASSERT_TRUE(fonts.Load("Thai", NOTO_THAI_FONT));
    }

    // Lays the text at kSize in a font registered by name. A failed Lay is recorded with EXPECT,
    // as the function has to return a block, so the test goes on with whatever block it left.
    BlockLayout Laid(const std::string& font, const std::u8string& text,
                     const TextOptions& options = {})
    {
        BlockLayout block;
        bool noFont = false;
        EXPECT_TRUE(block.Lay(&fonts, fonts.GetFont(font), text, kSize, options, noFont));
        return block;
    }

    FontManager fonts;
};

// The font name and the path must stand for the same file, since one side looks up the name and
// the other reads the path. The text has to form a single run in the given direction, because
// HarfBuzzRun shapes it whole and does no bidirectional ordering.
struct RunCase {
    const char* what;
    const char* font;
    const char* path;
    std::u8string text;
    hb_direction_t direction;
};

TEST_F(ShapedLayoutTest, GlyphsAndPositionsAreHarfBuzzs)
{
    const RunCase cases[] = {
        {"Arabic joins", "DejaVu", DEJAVU_SANS_FONT, u8"مرحبا بالعالم", HB_DIRECTION_RTL},
        {"Arabic with marks", "DejaVu", DEJAVU_SANS_FONT, u8"بِسْمِ", HB_DIRECTION_RTL},
        {"Hebrew", "DejaVu", DEJAVU_SANS_FONT, u8"שלום עולם", HB_DIRECTION_RTL},
        {"Devanagari reorders and conjoins", "Devanagari", NOTO_DEVANAGARI_FONT, u8"नमस्ते दुनिया",
         HB_DIRECTION_LTR},
        {"Thai stacks marks", "Thai", NOTO_THAI_FONT, u8"สวัสดีครับ", HB_DIRECTION_LTR},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.what);
        const BlockLayout block = Laid(c.font, c.text);
        // The scale comes from the layout under test, so both sides convert font units by the same
        // factor and differ only in glyphs and rounding.
        const std::vector<Reference> expected =
            HarfBuzzRun(c.path, c.text, c.direction, block.faces.front().scale);
        // Stops the case on a mismatch, as the loop below indexes both lists by the same number.
        ASSERT_EQ(block.glyphs.size(), expected.size());
        // Reference positions count from the run's left edge, so the line's own offset is taken
        // off. An empty block skips the lookup of its first line.
        const std::int64_t left = block.glyphs.empty() ? 0 : block.lines.front().left;
        for (std::size_t at = 0; at < expected.size(); ++at) {
            SCOPED_TRACE(at);
            EXPECT_EQ(block.glyphs[at].metrics.index, static_cast<int>(expected[at].glyph));
            // Each advance is truncated to whole pixels, as unshaped, and each adjustment
            // rounded: the pen strays from HarfBuzz's exact one by under a pixel per glyph.
            EXPECT_NEAR(static_cast<double>(block.glyphs[at].x - left),
                        static_cast<double>(expected[at].x), static_cast<double>(at + 1));
        }
    }
}

TEST_F(ShapedLayoutTest, MixedDirectionsAreOrderedByTheBidirectionalAlgorithm)
{
    const FontRecord& dejaVu = *FontRecord::Of(fonts.GetFont("DejaVu"));
    // Gives the glyph the font's character map assigns, with no substitution. Comparing against it
    // works because these letters keep their plain glyphs when shaped; joining Arabic letters
    // would not.
    const auto glyphOf = [&](char32_t codePoint) {
        return stb::FindGlyphIndex(&dejaVu.info, static_cast<int>(codePoint));
    };
    struct Case {
        const char* what;
        std::u8string text;
        // The characters from left to right as they appear on screen, one per expected glyph.
        std::u32string drawn;
    };
    // The first strong letter sets the paragraph's direction. In the second case that is Hebrew,
    // so the words run from right to left, while the digits form a left-to-right number inside
    // them: the line shows the second word reversed, then 123, then the first word reversed.
    const Case cases[] = {
        {"Hebrew inside English", u8"ab אבג cd", U"ab גבא cd"},
        {"numbers inside Hebrew keep their order", u8"אב 123 גד", U"דג 123 בא"},
        {"English inside Hebrew", u8"א ab ב", U"ב ab א"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BlockLayout block = Laid("DejaVu", c.text);
        ASSERT_EQ(block.glyphs.size(), c.drawn.size());
        for (std::size_t at = 0; at < c.drawn.size(); ++at) {
            EXPECT_EQ(block.glyphs[at].metrics.index, glyphOf(c.drawn[at])) << at;
            // Matching indices prove only the order of the list; strictly growing x shows that
            // this is also the order on screen.
            if (at > 0) {
                EXPECT_GT(block.glyphs[at].x, block.glyphs[at - 1].x) << at;
            }
        }
    }
}

TEST_F(ShapedLayoutTest, ARightToLeftParagraphEndsAtTheRightUnlessAskedOtherwise)
{
    struct Case {
        const char* what;
        std::u8string text;
        TextOptions options;
        // The direction the paragraph should resolve to, kept apart from the side it should end on
        // because an explicit alignment can override the side alone.
        bool rightToLeft;
        bool right;
    };
    // The two English texts are the same and contain a Hebrew letter. The first strong letter
    // makes them left to right, until the last case forces the direction and the line moves to the
    // right edge.
    const Case cases[] = {
        {"Hebrew, start", u8"שלום", {300}, true, true},
        {"Hebrew, left asked", u8"שלום", {300, TextAlign::Left}, true, false},
        {"English, start", u8"hello ש", {300}, false, false},
        {"English forced right to left",
         u8"hello ש",
         {300, TextAlign::Start, true, TextDirection::RightToLeft},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BlockLayout block = Laid("DejaVu", c.text, c.options);
        ASSERT_EQ(block.lines.size(), 1u);
        const BlockLayout::LineBox& line = block.lines.front();
        // Each edge is tested as an equivalence, so a line must touch the expected side and stay
        // clear of the other. That needs texts narrower than the 300 pixel width.
        EXPECT_EQ(line.left == 0, !c.right);
        EXPECT_EQ(line.left + line.width == 300, c.right);
        EXPECT_EQ(line.rightToLeft, c.rightToLeft);
    }
}

TEST_F(ShapedLayoutTest, LatinShapedIsLatinUnshaped)
{
    // Neither text has a ligature in its font; the pair adjustments (AV, Wa, To) come from
    // HarfBuzz on one side and stb_truetype on the other.
    const std::pair<const char*, std::u8string> cases[] = {
        {"Roboto", u8"AVA Wave To Yo, \"quoted\" 1234"},
        {"DejaVu", u8"AVA Wave To Yo, \"quoted\" 1234"},
    };
    for (const auto& [font, text] : cases) {
        SCOPED_TRACE(font);
        // With kerning off, the shaper must also leave out its pair adjustments, or the positions
        // would part at the first kerned pair.
        for (const bool kerning : {true, false}) {
            SCOPED_TRACE(kerning);
            const BlockLayout shaped =
                Laid(font, text, {0, TextAlign::Start, kerning, {}, TextShaping::Always});
            const BlockLayout unshaped =
                Laid(font, text, {0, TextAlign::Start, kerning, {}, TextShaping::Never});
            ASSERT_EQ(shaped.glyphs.size(), unshaped.glyphs.size());
            EXPECT_EQ(shaped.width, unshaped.width);
            for (std::size_t at = 0; at < shaped.glyphs.size(); ++at) {
                EXPECT_EQ(shaped.glyphs[at].metrics.index, unshaped.glyphs[at].metrics.index);
                EXPECT_EQ(shaped.glyphs[at].x, unshaped.glyphs[at].x) << at;
                // Plain Latin letters carry no marks, so the shaper has no reason to move one off
                // the baseline.
                EXPECT_EQ(shaped.glyphs[at].y, 0);
            }
        }
    }
}

// The decision rests on the text and options alone, so this test needs no fonts and no fixture.
TEST(ShapedLayout, AutoShapesOnlyWhatOneGlyphPerCodePointCannotWrite)
{
    struct Case {
        const char* what;
        std::u8string text;
        TextShaping shaping;
        bool shaped;
    };
    // Two literals depend on characters that are hard to see: the combining mark must stay
    // separate from its letter, and the right-to-left mark is invisible. An editor that composed
    // or dropped them would change what is tested. The last two cases show that Always and Never
    // override what the text alone would decide.
    const Case cases[] = {
        {"Latin", u8"Zoë Łukasz, naïve", TextShaping::Auto, false},
        {"Greek and Cyrillic", u8"Καλή τύχη, Привет", TextShaping::Auto, false},
        {"Japanese", u8"日本語のテキスト", TextShaping::Auto, false},
        {"a combining mark", u8"é", TextShaping::Auto, true},
        {"Hebrew", u8"Hello שלום", TextShaping::Auto, true},
        {"Devanagari", u8"नमस्ते", TextShaping::Auto, true},
        {"a right-to-left mark", u8"a‏b", TextShaping::Auto, true},
        {"an emoji", u8"😀", TextShaping::Auto, true},
        {"Latin always", u8"fi", TextShaping::Always, true},
        {"Arabic never", u8"مرحبا", TextShaping::Never, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShapedLayout::IsWanted(c.text, {0, TextAlign::Start, true, {}, c.shaping}),
                  c.shaped);
    }
}

TEST_F(ShapedLayoutTest, FallbacksAreChosenPerRunAndTheUncoveredDrawTheMissingGlyph)
{
    fonts.SetFallbacks("Roboto", {"DejaVu", "Thai"});
    const BlockLayout block = Laid("Roboto", u8"Hi שלום สวัสดี \u0F40");
    // Neighbouring glyphs of one face collapse into a single entry, so this lists the runs from
    // left to right. A face that returns later is listed again, which is why 0 appears at both
    // ends.
    std::vector<std::size_t> faces;
    for (const BlockLayout::Placed& glyph : block.glyphs) {
        if (faces.empty() || faces.back() != glyph.face) {
            faces.push_back(glyph.face);
        }
    }
    // Roboto's "Hi ", DejaVu's Hebrew and the space after it, Thai's Thai and its space, and
    // the Tibetan letter no font has: Roboto's missing glyph.
    EXPECT_EQ(faces, (std::vector<std::size_t>{0, 1, 2, 0}));
    EXPECT_EQ(block.glyphs.back().metrics.index, 0);
}

TEST_F(ShapedLayoutTest, AFontWithAGlyphTheRegistryCouldNotCheckIsSetOneGlyphPerCodePoint)
{
    // Glyph 2 contains itself, and only a substitution could reach it.
    using namespace font_builder;
    const Bytes font = TrueTypeFont(
        {Bytes{}, SimpleGlyph({{{100, 200}, {400, 200}, {400, 500}}}), CompositeGlyph({{2}})},
        CmapFormat6('A', {1}));
    // Loading succeeds because the only code point, 'A', maps to the sound glyph 1; the broken
    // glyph bars the font from the shaper, not from use.
    ASSERT_TRUE(fonts.LoadFromMemory("Built", font));
    // Asks for shaping outright, so the setting cannot be what keeps this font from the shaper.
    const BlockLayout block =
        Laid("Built", u8"AAA", {0, TextAlign::Start, true, {}, TextShaping::Always});
    ASSERT_EQ(block.glyphs.size(), 3u);
    for (const BlockLayout::Placed& glyph : block.glyphs) {
        EXPECT_EQ(glyph.metrics.index, 1);
    }
}

TEST_F(ShapedLayoutTest, WrappingNeverSplitsACluster)
{
    // Every letter carries two marks; the wrap width fits about three letters.
    std::u8string text;
    // Each pass adds three code points, a letter and its two marks, so the text has 36 and a
    // letter starts at every multiple of 3.
    for (int letter = 0; letter < 12; ++letter) {
        text += u8"بِّ";
    }
    const BlockLayout block = Laid("DejaVu", text, {60});
    // Without a second line no wrapping took place and the checks below would prove nothing.
    ASSERT_GT(block.lines.size(), 1u);
    for (const BlockLayout::Cluster& cluster : block.clusters) {
        // A break between a letter and its marks would leave a cluster of one or two code points,
        // or one starting at an index such as 4 or 5. Whole letters keep both the count and the
        // start divisible by 3.
        EXPECT_EQ(cluster.count % 3, 0u) << cluster.codePoint;
        EXPECT_EQ(cluster.codePoint % 3, 0u);
    }
}

TEST_F(ShapedLayoutTest, CaretsStandAtEachCodePointsLeadingEdgeAndHitTestsFindThem)
{
    struct Case {
        const char* what;
        std::u8string text;
        bool rightToLeft;
    };
    // Each text must have exactly four code points, since the checks use index 4 as the end of the
    // text. Ligatures or marks would not suit it: each index needs a caret position of its own.
    const Case cases[] = {
        {"Latin", u8"Wave", false},
        {"Hebrew", u8"שלום", true},
        {"Greek", u8"Καλή", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BlockLayout block = Laid("DejaVu", c.text);
        const TextCaret first = CaretMap::CaretOf(block, 0);
        const TextCaret last = CaretMap::CaretOf(block, 4);
        // Index 0 stands at the edge where reading begins and index 4 at the opposite one, so the
        // two swap sides for Hebrew.
        EXPECT_EQ(first.x, c.rightToLeft ? block.width : 0);
        EXPECT_EQ(last.x, c.rightToLeft ? 0 : block.width);
        EXPECT_EQ(first.height, block.lineHeight);
        for (std::size_t index = 0; index <= 4; ++index) {
            const TextCaret caret = CaretMap::CaretOf(block, index);
            if (index > 0) {
                const TextCaret before = CaretMap::CaretOf(block, index - 1);
                EXPECT_EQ(caret.x < before.x, c.rightToLeft) << index;
            }
            // Round trip: a hit exactly on a caret, 3 pixels down and so within the only line,
            // must give back the index that placed it.
            EXPECT_EQ(CaretMap::IndexAt(block, caret.x, 3), index);
        }
    }
}

TEST_F(ShapedLayoutTest, ALigaturesCaretsShareItsWidth)
{
    // Lam and alef join into one glyph in DejaVu Sans.
    const BlockLayout block = Laid("DejaVu", u8"لا");
    ASSERT_EQ(block.glyphs.size(), 1u);
    ASSERT_EQ(block.clusters.size(), 1u);
    EXPECT_EQ(block.clusters.front().count, 2u);
    // The single glyph covers two code points, so the caret between them stands halfway, counted
    // from the right edge where the text begins. Integer division rounds the step down: for a
    // width of 15 the caret is at 15 - 7 = 8.
    EXPECT_EQ(CaretMap::CaretOf(block, 1).x, block.width - block.width / 2);
}

TEST_F(ShapedLayoutTest, InputBuiltToBeSlowOrDeepIsLaidOut)
{
    std::u8string marks = u8"a";
    for (int mark = 0; mark < 10000; ++mark) {
        marks += u8"\u0301";
    }
    std::u8string nested;
    // Each pass opens a right-to-left and a left-to-right embedding and closes neither, 1,000 in
    // all, far past the 125 levels the Unicode bidirectional algorithm allows.
    for (int level = 0; level < 500; ++level) {
        nested += u8"\u202B\u202A";
    }
    nested += u8"abc שלום";
    // FriBidi 1.0.8 reads memory it never wrote once embeddings like these overflow its depth
    // limit before an isolate (found by the shaping fuzzer; valgrind sees it).
    std::u8string overflowing;
    // The mix of directions sets where the overflow falls. In a left-to-right paragraph the first
    // 22 embeddings take even levels up to 44, the next 7 odd levels 45 to 57, and the last 35
    // even levels from 58. The 34th of those reaches 124, so the final one would need 126 and is
    // the only one to overflow.
    for (int level = 0; level < 64; ++level) {
        overflowing += level >= 22 && level < 29 ? u8"\u202B" : u8"\u202A";
    }
    // Opens and closes an isolate while the overflow is in effect, then adds a letter so that
    // there is something to draw.
    overflowing += u8"\u2067\u2069a";
    // The ill-formed case puts a stray byte, an overlong encoding and an encoded surrogate between
    // two valid Hebrew letters, so decoding has to recover and carry on.
    const std::pair<const char*, std::u8string> cases[] = {
        {"10,000 marks on one base", marks},
        {"1,000 nested embeddings", nested},
        {"embeddings past the depth limit, then an isolate", overflowing},
        {"ill-formed UTF-8", u8"\xD7\x90\xFF\xC0\x80\xED\xA0\x80ש"},
        {"marks with no base", u8"\u0301\u05B4\u0651"},
        {"isolates never closed", u8"\u2067\u2066\u2068ab"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        const BlockLayout block = Laid("DejaVu", text);
        // No case contains a line break, so each must stay on one line. Reaching this check at all
        // is part of the test, as input like this could make a layout hang or crash.
        EXPECT_EQ(block.lines.size(), 1u);
        EXPECT_FALSE(block.glyphs.empty());
    }
}

} // namespace
