// Kept text blocks on the dummy driver: after each kind of change (its own settings, a
// re-registered font, new fallbacks, pages released by the memory limit, another position) a
// block draws exactly what the UTF-8 DrawText draws for its settings then; copies, moves and
// an empty block.
#include "pinewhistle/text/TextBlock.h"

#include "AtlasPixelCheck.h"
#include "RobotoRendererTest.h"
#include "pinewhistle/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace pinewhistle;

namespace {

constexpr SDL_Color kBackground{40, 80, 120, 255};
constexpr SDL_Color kOrange{255, 160, 40, 255};
// U+2603 is in DejaVu Sans, not in Roboto.
constexpr const char8_t* kLabel = u8"Wave To AV ☃ Привет";

class TextBlockTest : public RobotoRendererTest {
public:
    FontManager& Fonts() { return fonts; }
    TextRenderer& Text() { return textRenderer; }

    using RobotoRendererTest::Register;

protected:
    void SetUp() override
    {
        RobotoRendererTest::SetUp();
        Register("DejaVu", DEJAVU_SANS_FONT);
        check.emplace(renderer.GetSDLRenderer(), fonts, textRenderer, kBackground);
    }

    Frame OfBlock(TextBlock& block, int x, int y)
    {
        check->ClearToBackground();
        EXPECT_TRUE(textRenderer.Draw(block, x, y));
        return check->Capture();
    }

    // What the UTF-8 DrawText draws for the block's settings now.
    Frame OfDrawText(const TextBlock& block, int x, int y)
    {
        check->ClearToBackground();
        EXPECT_TRUE(textRenderer.DrawText(block.GetFontName(), block.GetText(), block.GetSize(),
                                          block.GetColor(), x, y, block.GetOptions()));
        return check->Capture();
    }

    std::optional<AtlasPixelCheck> check;
};

// A block drawn from its own texture composes overlapping glyphs before it blends them: where
// glyph boxes overlap, a channel may round one or two the other way.
constexpr int kOverlapRounding = 2;

// The largest difference in any channel, and how many pixels differ at all.
std::pair<int, int> Difference(const Frame& a, const Frame& b)
{
    int most = a.pixels.size() == b.pixels.size() ? 0 : 256;
    int differing = 0;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        const int worst = std::max({std::abs(a.pixels[i].r - b.pixels[i].r),
                                    std::abs(a.pixels[i].g - b.pixels[i].g),
                                    std::abs(a.pixels[i].b - b.pixels[i].b)});
        most = std::max(most, worst);
        differing += worst > 0 ? 1 : 0;
    }
    return {most, differing};
}

::testing::AssertionResult Alike(const Frame& block, const Frame& drawText)
{
    const auto [most, differing] = Difference(block, drawText);
    if (most <= kOverlapRounding) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << differing << " pixels differ, by up to " << most << " in a channel";
}

struct ChangeCase {
    const char* what;
    std::function<void(TextBlockTest&, TextBlock&)> change;
};

TEST_F(TextBlockTest, DrawsWhatDrawTextDrawsAfterEachChange)
{
    const std::vector<ChangeCase> cases = {
        {"nothing changed", [](TextBlockTest&, TextBlock&) {}},
        {"new text", [](TextBlockTest&, TextBlock& b) { b.SetText(u8"Ελληνικά"); }},
        {"new size", [](TextBlockTest&, TextBlock& b) { b.SetSize(31); }},
        {"new colour with alpha",
         [](TextBlockTest&, TextBlock& b) {
             b.SetColor({0, 255, 0, 90});
         }},
        {"wrapped and centred",
         [](TextBlockTest&, TextBlock& b) {
             b.SetOptions({120, TextAlign::Center, true});
         }},
        {"kerning off",
         [](TextBlockTest&, TextBlock& b) {
             b.SetOptions({0, TextAlign::Left, false});
         }},
        {"another font", [](TextBlockTest&, TextBlock& b) { b.SetFont("DejaVu"); }},
        {"too large for a texture of its own: drawn from its vertices",
         [](TextBlockTest&, TextBlock& b) {
             b.SetSize(90);
             b.SetText(u8"Wave To AV ☃ Привет, a line long enough to be larger than the "
                       u8"quarter million pixels a block's own texture may have");
         }},
        {"fallbacks given after the layout",
         [](TextBlockTest& t, TextBlock&) { t.Fonts().SetFallbacks("Roboto", {"DejaVu"}); }},
        {"the font re-registered",
         [](TextBlockTest& t, TextBlock&) { t.Register("Roboto", DEJAVU_SANS_BOLD_FONT); }},
        {"every page released by the memory limit",
         [](TextBlockTest& t, TextBlock&) { t.Text().SetAtlasMemoryLimit(0); }},
        {"pages released to make room for other texts",
         [](TextBlockTest& t, TextBlock&) {
             t.Text().SetAtlasMemoryLimit(std::size_t{1} << 18);
             for (int size = 40; size < 60; ++size) {
                 EXPECT_TRUE(t.Text().DrawText("DejaVu", u8"Other glyphs", size,
                                               {255, 255, 255, 255}, 0, 0));
             }
         }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        TextBlock block("Roboto", kLabel, 24, kOrange);
        EXPECT_TRUE(Alike(OfBlock(block, 7, 9), OfDrawText(block, 7, 9))) << "first draw";
        c.change(*this, block);
        EXPECT_TRUE(Alike(OfBlock(block, 7, 9), OfDrawText(block, 7, 9))) << "after the change";
        EXPECT_TRUE(Alike(OfBlock(block, 30, 60), OfDrawText(block, 30, 60))) << "moved";
        EXPECT_TRUE(log.Messages().empty());
    }
}

// Repeats text count times.
std::u8string Repeated(std::u8string_view text, int count)
{
    std::u8string repeated;
    for (int i = 0; i < count; ++i) {
        repeated += text;
    }
    return repeated;
}

struct SeeThroughCase {
    const char* what;
    std::u8string text;
    int fontSize;
    int wrapWidth;
    // The alpha of the first draw, then of the draws after the colour changed.
    Uint8 firstAlpha;
    Uint8 alpha;
};

// Struck-through letters overlap their strokes everywhere: a block kept as its own texture must
// blend them as DrawText blends each glyph, also after its colour's alpha changed.
TEST_F(TextBlockTest, ASeeThroughColourDrawsAsDrawTextBlendsEachGlyph)
{
    const std::u8string struck = Repeated(u8"a\u0336o\u0336 ", 30);
    const std::u8string paragraph = Repeated(u8"A paragraph of small words, kept. ", 8);
    const std::vector<SeeThroughCase> cases = {
        {"struck through at alpha 128", struck, 14, 420, 128, 128},
        {"struck through at alpha 200", struck, 14, 420, 200, 200},
        {"a 12 px paragraph at alpha 170", paragraph, 12, 300, 170, 170},
        {"made opaque, then see-through", struck, 14, 420, 255, 128},
        {"made see-through, then opaque", struck, 14, 420, 128, 255},
        {"from one alpha to another", struck, 14, 420, 90, 200},
    };
    check.emplace(renderer.GetSDLRenderer(), fonts, textRenderer, SDL_Color{40, 30, 70, 255});
    for (const SeeThroughCase& c : cases) {
        SCOPED_TRACE(c.what);
        TextBlock block("DejaVu", c.text, c.fontSize, {255, 255, 255, c.firstAlpha},
                        {c.wrapWidth, TextAlign::Left, true});
        EXPECT_TRUE(Alike(OfBlock(block, 5, 5), OfDrawText(block, 5, 5))) << "first draw";
        block.SetColor({255, 255, 255, c.alpha});
        EXPECT_TRUE(Alike(OfBlock(block, 5, 5), OfDrawText(block, 5, 5))) << "new alpha";
        EXPECT_TRUE(Alike(OfBlock(block, 9, 3), OfDrawText(block, 9, 3))) << "moved";
    }
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(TextBlockTest, CopiesDrawTheSameAndAMovedFromBlockDrawsNothing)
{
    TextBlock block("Roboto", kLabel, 24, kOrange);
    const Frame original = OfBlock(block, 5, 5);
    TextBlock copy = block;
    EXPECT_EQ(OfBlock(copy, 5, 5), original);
    TextBlock assigned;
    assigned = copy;
    EXPECT_EQ(OfBlock(assigned, 5, 5), original);

    TextBlock moved = std::move(block);
    EXPECT_EQ(OfBlock(moved, 5, 5), original);
    check->ClearToBackground();
    const Frame nothing = check->Capture();
    EXPECT_EQ(OfBlock(block, 5, 5), nothing);
    EXPECT_EQ(OfBlock(assigned = TextBlock(), 5, 5), nothing) << "an empty block";
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(TextBlockTest, ABlockOfAnUnknownFontSaysSoAndStaysAsItWas)
{
    TextBlock block("Nope", u8"abc", 24, kOrange);
    check->ClearToBackground();
    EXPECT_FALSE(textRenderer.Draw(block, 0, 0));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Font not found!"});
    EXPECT_TRUE(block.GetText() == u8"abc");
    block.SetFont("Roboto");
    EXPECT_TRUE(Alike(OfBlock(block, 3, 3), OfDrawText(block, 3, 3)));
}

// A font unloaded under kept blocks is never read again: the block in it draws nothing, the
// block taking glyphs from it as a fallback draws Roboto's missing glyph instead, and both draw
// as before once the font is loaded again.
TEST_F(TextBlockTest, AFontUnloadedUnderABlockIsNotReadAndComesBackWhenLoaded)
{
    fonts.SetFallbacks("Roboto", {"DejaVu"});
    TextBlock own("DejaVu", kLabel, 24, kOrange);
    TextBlock borrowing("Roboto", kLabel, 24, kOrange);
    const Frame before = OfBlock(borrowing, 3, 3);
    const Frame ownBefore = OfBlock(own, 3, 3);

    ASSERT_TRUE(fonts.Unload("DejaVu"));
    check->ClearToBackground();
    EXPECT_FALSE(textRenderer.Draw(own, 3, 3));
    EXPECT_FALSE(Alike(OfBlock(borrowing, 3, 3), before)) << "the snowman is missing now";

    Register("DejaVu", DEJAVU_SANS_FONT);
    EXPECT_TRUE(Alike(OfBlock(borrowing, 3, 3), before));
    EXPECT_TRUE(Alike(OfBlock(own, 3, 3), ownBefore));
}

} // namespace
