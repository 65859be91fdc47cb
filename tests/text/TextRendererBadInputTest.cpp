// Bad input to TextRenderer::RenderText on the dummy driver: each request gives its stated result
// and log line, leaves the size outputs as stated, leaves no texture behind, and none of them
// crashes or allocates beyond what the text itself needs.
#include "pinewhistle/text/TextBlock.h"
#include "pinewhistle/text/TextRenderer.h"

#include "ByteValues.h"
#include "FontBuilder.h"
#include "FontFile.h"
#include "RobotoRendererTest.h"
#include "TempDirectory.h"
#include "TextureCounter.h"
#include "TextureLimitCases.h"
#include "text/FontRecord.h"
#include "text/TextRasterizer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

// A refusal must never write this colour anywhere. For drawn texts it is the harshest case, since
// all colour bits are set and a stray word cannot pass for an empty pixel.
constexpr SDL_Color kWhite{255, 255, 255, 255};
// What the outputs hold before the call; a failure before measuring leaves it there.
constexpr int kUntouched = -7;

// One row of the table below. The last field picks the branch the loop takes: with a line, the
// call must refuse and log just that; without one, it must return a texture and log nothing.
struct Request {
    std::string what;
    std::string fontName;
    std::string text;
    int fontSize;
    // The one log line of a refusal; none when a texture is expected.
    std::optional<std::string> refusal;
};

class TextRendererBadInputTest : public RobotoRendererTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the lookup that follows searches its font registry
        // for Roboto.
        RobotoRendererTest::SetUp();
        font = FontRecord::Find(fonts, "Roboto");
    }

    float ScaleFor(int size) const
    {
        // stb_truetype divides the pixel height by the font's ascent minus descent, so the scale
        // shrinks to 0 with the size and turns negative below it.
        return stbtt_ScaleForPixelHeight(font, static_cast<float>(size));
    }

    // Truncated advances, added one by one.
    std::int64_t WidthOf(const std::string& text, int size) const
    {
        // Summed in 64 bits so that the product with a height, as in the first test, is also
        // worked out in 64 bits and cannot wrap before it is compared with INT_MAX.
        std::int64_t width = 0;
        for (const char byte : text) {
            int advance = 0;
            // Without the cast, a byte such as 0xE4 would be negative where char is signed; with
            // it, the byte is code point 228.
            stbtt_GetCodepointHMetrics(font, static_cast<unsigned char>(byte), &advance, nullptr);
            // The cast drops the fraction of each advance on its own: two advances of 10.7 pixels
            // add up to 20, not 21.
            width += static_cast<int>(static_cast<float>(advance) * ScaleFor(size));
        }
        return width;
    }

    int HeightAt(int size) const
    {
        int ascent = 0;
        int descent = 0;
        int lineGap = 0;
        stbtt_GetFontVMetrics(font, &ascent, &descent, &lineGap);
        // stb_truetype gives the descent as a negative number for parts below the baseline, so
        // subtracting it adds to the height. The sum is scaled first and truncated once.
        return static_cast<int>(static_cast<float>(ascent - descent + lineGap) * ScaleFor(size));
    }

    const stbtt_fontinfo* font = nullptr;
};

} // namespace

TEST_F(TextRendererBadInputTest, EachRequestGivesItsResultLineAndOutputs)
{
    const std::string wide(200, 'W');
    // The wide text really is beyond a 32-bit pixel count at this size.
    ASSERT_GT(WidthOf(wide, 4096) * HeightAt(4096), std::int64_t{INT_MAX});

    const std::vector<Request> requests{
        {"an unregistered font", "Arial", "Hello", 24, "Font not found!"},
        {"an empty text", "Roboto", "", 24, "Invalid text size"},
        {"font size 0", "Roboto", "Hello", 0, "Invalid text size"},
        {"font size -1", "Roboto", "Hello", -1, "Invalid text size"},
        {"font size INT_MAX", "Roboto", "Hello", INT_MAX, "Invalid text size"},
        {"a pixel count beyond int", "Roboto", wide, 4096, "Invalid text size"},
        {"all 256 byte values", "Roboto", AllByteValues(), 24, std::nullopt},
        {"only spaces", "Roboto", "      ", 24, std::nullopt},
    };
    for (const Request& request : requests) {
        SCOPED_TRACE(request.what);
        const int liveBefore = TextureCounter::Live();
        // The log keeps growing over the requests, so its length is noted here and only what comes
        // after it is judged.
        const std::size_t linesBefore = log.Messages().size();
        // No measured size can be negative, so a value of -7 after the call proves that nothing
        // was written.
        int width = kUntouched;
        int height = kUntouched;
        SDL_Texture* texture = textRenderer.RenderText(request.fontName, request.text,
                                                       request.fontSize, kWhite, &width, &height);
        // Copies just the messages this request added, which lets one comparison check both their
        // number and their wording.
        const std::vector<std::string> lines(log.Messages().begin() +
                                                 static_cast<std::ptrdiff_t>(linesBefore),
                                             log.Messages().end());
        if (request.refusal) {
            EXPECT_EQ(texture, nullptr);
            EXPECT_EQ(lines, std::vector<std::string>{*request.refusal});
            EXPECT_EQ(width, kUntouched);
            EXPECT_EQ(height, kUntouched);
            // Compared with the count before this request rather than with zero, so a leak is
            // reported under the request that caused it.
            EXPECT_EQ(TextureCounter::Live(), liveBefore);
            continue;
        }
        // Fatal, unlike most checks here, because the lines below hand the texture to SDL.
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(width, WidthOf(request.text, request.fontSize));
        EXPECT_EQ(height, HeightAt(request.fontSize));
        // SDL reports texture sizes as floats, so the integer outputs are converted for the
        // comparison.
        float textureWidth = 0;
        float textureHeight = 0;
        ASSERT_TRUE(SDL_GetTextureSize(texture, &textureWidth, &textureHeight));
        EXPECT_EQ(textureWidth, static_cast<float>(width));
        EXPECT_EQ(textureHeight, static_cast<float>(height));
        // The caller owns the returned texture. It has to go before the live count is read, or the
        // count would be one too high.
        SDL_DestroyTexture(texture);
        EXPECT_EQ(TextureCounter::Live(), liveBefore);
    }
}

TEST_F(TextRendererBadInputTest, SpacesGiveAClearTextAsWideAsTheirAdvances)
{
    const std::string spaces(6, ' ');
    TextBitmap bitmap;
    // Calls the rasteriser directly, because its pixels can be read without a texture or a
    // renderer.
    ASSERT_TRUE(TextRasterizer::Rasterize(*font, spaces, 24, kWhite, bitmap));
    EXPECT_EQ(bitmap.width, WidthOf(spaces, 24));
    EXPECT_GT(bitmap.width, 0);
    for (const Uint32 pixel : bitmap.pixels) {
        // The whole word must be 0, colour bytes included: white with alpha 0 would look the same
        // on screen but fail here.
        ASSERT_EQ(pixel, 0u);
    }
}

TEST_F(TextRendererBadInputTest, SizesOfZeroOrLessAreRefusedWhateverTheFont)
{
    const TempDirectory directory;
    const std::filesystem::path tall = directory.Write("tall.ttf", RobotoWithShortFontHeight());
    // Keeps what LoadFont prints out of the test's own output.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(fonts.LoadFont("Tall", tall.string()));
    testing::internal::GetCapturedStdout();
    // The font is as meant: at a positive size the bar reaches far past the text's height.
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    const stbtt_fontinfo* tallFont = FontRecord::Find(fonts, "Tall");
    const float scale = stbtt_ScaleForPixelHeight(tallFont, 100.0f);
    stbtt_GetCodepointBitmapBox(tallFont, '|', scale, scale, &x0, &y0, &x1, &y1);
    // Box rows grow downwards, so the difference is the bar's height: over 150 pixels at a nominal
    // size of 100.
    ASSERT_GT(y1 - y0, 150);

    std::vector<int> sizes{0, INT_MIN};
    // Adds -1, -8, -64 and so on down to -1073741824, eleven sizes in steps of three powers.
    // INT_MIN stands in the list by itself, since 1 << 31 does not fit an int.
    for (int power = 0; power <= 30; power += 3) {
        sizes.push_back(-(1 << power));
    }
    for (const char* glyph : {"|", "l", "j", "!"}) {
        for (const int size : sizes) {
            SCOPED_TRACE(std::string(glyph) + " at " + std::to_string(size));
            const std::size_t linesBefore = log.Messages().size();
            int width = kUntouched;
            int height = kUntouched;
            EXPECT_EQ(textRenderer.RenderText("Tall", glyph, size, kWhite, &width, &height),
                      nullptr);
            // Checked before the last message is read, so that an older line with the same words
            // cannot stand in for a missing one.
            ASSERT_EQ(log.Messages().size(), linesBefore + 1);
            EXPECT_EQ(log.Messages().back(), "Invalid text size");
            EXPECT_EQ(width, kUntouched);
            EXPECT_EQ(height, kUntouched);
            EXPECT_EQ(TextureCounter::Live(), 0);
        }
    }
}

TEST_F(TextRendererBadInputTest, TextsPastTheTextureLimitAreRefusedBeforeDrawing)
{
    // SDL's software renderer reports no limit of its own: the engine's applies.
    EXPECT_EQ(Renderer::MaxTextureSize(renderer.GetSDLRenderer()), Renderer::kMaxTextureSide);
    ExpectTextureLimitHolds(textRenderer, renderer.GetSDLRenderer(), log);
}

// A text past kMaxTextBytes is refused at every way in, with one line, before it is laid out
// (ten megabytes once took gigabytes and seconds).
TEST_F(TextRendererBadInputTest, TextsPastTheLimitAreRefusedWithOneLineAtEveryWayIn)
{
    // One byte past the limit, 262144 + 1 = 262145, the smallest length that must be refused.
    const std::string latin(TextRenderer::kMaxTextBytes + 1, 'a');
    // An 'a' is one byte in UTF-8 too, so both strings have the same length and every way in can
    // be held to the same log line.
    const std::u8string utf8(latin.begin(), latin.end());
    // Shared by all the ways and not reset between them: a way that wrote to them would fail its
    // own checks and those after it.
    int width = kUntouched;
    int height = kUntouched;
    TextBlock block("Roboto", utf8, 20, kWhite);
    // Null textures and false results are both turned into true here, so one loop can check calls
    // with different return types.
    struct Way {
        const char* what;
        std::function<bool()> refused;
    };
    const Way ways[] = {
        {"RenderText",
         [&] {
             // The std::string argument selects the byte call; the u8string_view further down
             // selects the UTF-8 one.
             return textRenderer.RenderText("Roboto", latin, 20, kWhite, &width, &height) ==
                    nullptr;
         }},
        {"DrawText", [&] { return !textRenderer.DrawText("Roboto", latin, 20, kWhite, 0, 0); }},
        {"MeasureText",
         [&] { return !textRenderer.MeasureText("Roboto", latin, 20, &width, &height); }},
        {"RenderText of UTF-8",
         [&] {
             return textRenderer.RenderText("Roboto", std::u8string_view(utf8), 20, kWhite, &width,
                                            &height) == nullptr;
         }},
        {"DrawText of UTF-8",
         [&] {
             return !textRenderer.DrawText("Roboto", std::u8string_view(utf8), 20, kWhite, 0, 0);
         }},
        {"MeasureText of UTF-8",
         [&] {
             return !textRenderer.MeasureText("Roboto", std::u8string_view(utf8), 20, &width,
                                              &height);
         }},
        {"a TextBlock", [&] { return !textRenderer.Draw(block, 0, 0); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        const std::size_t linesBefore = log.Messages().size();
        EXPECT_TRUE(way.refused());
        ASSERT_EQ(log.Messages().size(), linesBefore + 1);
        EXPECT_EQ(log.Messages().back(), "Text refused: 262145 bytes, more than the 262144 a "
                                         "text may hold");
        EXPECT_EQ(width, kUntouched);
        EXPECT_EQ(height, kUntouched);
        EXPECT_EQ(TextureCounter::Live(), 0);
    }
}
