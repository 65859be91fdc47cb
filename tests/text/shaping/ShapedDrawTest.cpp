// Shaped text on the dummy driver: a kept block, DrawText and RenderText's texture draw the
// same pixels for Arabic, Hebrew with numbers, Devanagari, Thai and a line of fallbacks; Latin
// drawn through the shaper draws the unshaped pixels; the caret and hit test of a block.
#include "AtlasPixelCheck.h"
#include "RobotoRendererTest.h"
#include "pinewhistle/text/TextBlock.h"
#include "pinewhistle/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

using namespace pinewhistle;

namespace {

// The three channels differ, so blending white over them moves each by its own amount: at half
// coverage red rises by about 108, green by 88 and blue by 68.
constexpr SDL_Color kBackground{40, 80, 120, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
// Where glyph boxes overlap (joined Arabic letters, marks), a block drawn from its own texture
// composes them before blending and may round a channel by one or two the other way.
constexpr int kOverlapRounding = 2;

// Returns the largest red, green or blue difference between two pixels at the same place; alpha is
// not compared. Frames of different sizes start at 256, more than two 8-bit channels can differ
// by, so they fail whatever tolerance the caller allows.
int Worst(const Frame& a, const Frame& b)
{
    int most = a.pixels.size() == b.pixels.size() ? 0 : 256;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        most = std::max({most, std::abs(a.pixels[i].r - b.pixels[i].r),
                         std::abs(a.pixels[i].g - b.pixels[i].g),
                         std::abs(a.pixels[i].b - b.pixels[i].b)});
    }
    return most;
}

class ShapedDrawTest : public RobotoRendererTest {
protected:
    // The base fixture goes first because the lines after it use its fonts and renderer. The
    // fallback names are registered before the list that refers to them.
    void SetUp() override
    {
        RobotoRendererTest::SetUp();
        Register("DejaVu", DEJAVU_SANS_FONT);
        Register("Devanagari", NOTO_DEVANAGARI_FONT);
        Register("Thai", NOTO_THAI_FONT);
        fonts.SetFallbacks("Roboto", {"DejaVu", "Devanagari", "Thai"});
        check.emplace(renderer.GetSDLRenderer(), fonts, textRenderer, kBackground);
    }

    // Draws straight from the block's text and settings, without the block itself. The position
    // (5, 20) must stay the same in all three helpers, or their frames could not be compared pixel
    // by pixel.
    Frame OfDrawText(const TextBlock& block)
    {
        check->ClearToBackground();
        EXPECT_TRUE(textRenderer.DrawText(block.GetFontName(), block.GetText(), block.GetSize(),
                                          block.GetColor(), 5, 20, block.GetOptions()));
        return check->Capture();
    }

    // Takes the block by non-const reference, so a second call with the same block also tests what
    // the first one left in it.
    Frame OfBlock(TextBlock& block)
    {
        check->ClearToBackground();
        EXPECT_TRUE(textRenderer.Draw(block, 5, 20));
        return check->Capture();
    }

    Frame OfTexture(const TextBlock& block)
    {
        check->ClearToBackground();
        int w = 0;
        int h = 0;
        SDL_Texture* texture =
            textRenderer.RenderText(block.GetFontName(), std::u8string_view(block.GetText()),
                                    block.GetSize(), block.GetColor(), &w, &h, block.GetOptions());
        // ASSERT_NE would not compile here, since it returns without a value from a function that
        // returns a Frame.
        EXPECT_NE(texture, nullptr);
        // The target has exactly the texture's reported size, so it is copied pixel for pixel and
        // no scaling filter changes the result.
        const SDL_FRect target{5, 20, static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderTexture(renderer.GetSDLRenderer(), texture, nullptr, &target);
        // The caller owns the texture. SDL flushes draws still queued with a texture before
        // destroying it, so the capture below still shows it.
        SDL_DestroyTexture(texture);
        return check->Capture();
    }

    // Optional because its constructor needs the renderer and fonts, which are ready only once
    // SetUp has run.
    std::optional<AtlasPixelCheck> check;
};

TEST_F(ShapedDrawTest, BlockDrawTextAndTextureDrawTheSamePixels)
{
    struct Case {
        const char* what;
        const char* font;
        std::u8string text;
        int size;
    };
    const Case cases[] = {
        {"Arabic", "DejaVu", u8"مرحبا بالعالم", 32},
        {"Arabic with marks", "DejaVu", u8"بِسْمِ ٱللَّٰهِ", 32},
        {"Hebrew with numbers", "DejaVu", u8"שלום 2027 עולם", 24},
        {"Devanagari", "Devanagari", u8"नमस्ते दुनिया", 32},
        {"Thai", "Thai", u8"สวัสดีครับ", 32},
        {"mixed through fallbacks", "Roboto", u8"Hi مرحبا नमस्ते สวัสดี", 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextBlock block(c.font, c.text, c.size, kWhite);
        // This frame is the reference for the three comparisons below.
        const Frame drawn = OfDrawText(block);
        EXPECT_LE(Worst(OfBlock(block), drawn), kOverlapRounding) << "first draw";
        EXPECT_LE(Worst(OfBlock(block), drawn), kOverlapRounding) << "kept";
        EXPECT_LE(Worst(OfTexture(block), drawn), kOverlapRounding);
        // The comma expression clears, then captures an empty background. Without this check,
        // three ways of drawing that all drew nothing would agree and pass.
        EXPECT_NE(drawn, (check->ClearToBackground(), check->Capture())) << "drew nothing";
        EXPECT_TRUE(log.Messages().empty());
    }
}

TEST_F(ShapedDrawTest, LatinThroughTheShaperDrawsTheUnshapedPixels)
{
    for (const char* font : {"Roboto", "DejaVu"}) {
        SCOPED_TRACE(font);
        TextBlock shaped(font, u8"AVA Wave To Yo, 1234", 28, kWhite,
                         {0, TextAlign::Start, true, {}, TextShaping::Always});
        TextBlock unshaped(font, u8"AVA Wave To Yo, 1234", 28, kWhite,
                           {0, TextAlign::Start, true, {}, TextShaping::Never});
        // Exact equality holds here because both sides go through DrawText; the rounding tolerance
        // is for blocks and textures composed before blending.
        EXPECT_EQ(OfDrawText(shaped), OfDrawText(unshaped));
    }
}

TEST_F(ShapedDrawTest, ABlocksCaretAndHitTestFollowItsDirection)
{
    TextBlock hebrew("DejaVu", u8"שלום", 24, kWhite);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(textRenderer.MeasureText("DejaVu", u8"שלום", 24, &width, &height));
    TextCaret caret;
    // Indices count code points, not bytes: the word has 4 letters in 8 bytes. Index 0 is its
    // right edge and index 4, after the last letter, its left edge at 0.
    ASSERT_TRUE(textRenderer.GetCaret(hebrew, 0, caret));
    EXPECT_EQ(caret.x, width);
    EXPECT_EQ(caret.height, height);
    EXPECT_TRUE(caret.rightToLeft);
    ASSERT_TRUE(textRenderer.GetCaret(hebrew, 4, caret));
    EXPECT_EQ(caret.x, 0);
    // Starts at a value no hit in this text can give, so a call that left it unset would fail the
    // check.
    std::size_t index = 99;
    ASSERT_TRUE(textRenderer.HitTest(hebrew, width - 1, 5, index));
    EXPECT_EQ(index, 0u);
    // A point far left of and below the text is clamped to the nearest position, which in a
    // right-to-left line is the end of the text.
    ASSERT_TRUE(textRenderer.HitTest(hebrew, -50, 500, index));
    EXPECT_EQ(index, 4u);

    TextBlock nameless("Nowhere", u8"abc", 24, kWhite);
    EXPECT_FALSE(textRenderer.GetCaret(nameless, 0, caret));
    // The log holds this single message, so the successful calls above logged nothing.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Font not found!"});
}

} // namespace
