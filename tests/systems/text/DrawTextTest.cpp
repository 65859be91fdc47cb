// Drawing from glyph atlases: every pixel against RenderText's texture drawn at the same place
// (cold and warm atlas, clipped texts, other fonts, grown and several pages), the blending of
// overlapping glyphs, re-registration, the memory limit, the failure lines, and atlases that go
// with their renderer.
#include "pinewhistle/systems/text/TextRenderer.h"

#include "FontFile.h"
#include "RobotoRendererTest.h"
#include "TempDirectory.h"
#include "TextureCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};
// Not black, so that a wrong blend shows in every channel.
constexpr SDL_Color kBackground{40, 80, 120, 255};

struct Frame {
    std::vector<Rgba> pixels;
    int width = 0;

    const Rgba& At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool operator==(const Frame&) const = default;
};

std::string LatinBytes()
{
    std::string bytes;
    for (int value = 0x20; value <= 0xFF; ++value) {
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

class DrawTextTest : public RobotoRendererTest {
protected:
    void SetUp() override
    {
        RobotoRendererTest::SetUp();
        Register("Tall", directory.Write("tall.ttf", RobotoWithShortFontHeight()).string());
        Register("DejaVu", DEJAVU_SANS_FONT);
        Register("Nimbus", NIMBUS_SANS_OTF_FONT);
        Register("Italic", ROBOTO_BOLD_ITALIC_FONT);
    }

    void Register(const std::string& name, const std::string& path)
    {
        testing::internal::CaptureStdout();
        const bool registered = fonts.LoadFont(name, path);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(registered) << path;
    }

    void ClearToBackground()
    {
        renderer.Clear();
        renderer.DrawRect(0, 0, kWidth, kHeight, kBackground);
    }

    Frame Capture()
    {
        SDL_Surface* read = SDL_RenderReadPixels(renderer.GetSDLRenderer(), nullptr);
        EXPECT_NE(read, nullptr) << SDL_GetError();
        Frame frame;
        frame.width = kWidth;
        frame.pixels.resize(static_cast<std::size_t>(kWidth * kHeight));
        for (int y = 0; read != nullptr && y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                Rgba& c = frame.pixels[static_cast<std::size_t>(y * kWidth + x)];
                SDL_ReadSurfacePixel(read, x, y, &c.r, &c.g, &c.b, &c.a);
            }
        }
        SDL_DestroySurface(read);
        return frame;
    }

    Frame ViaTexture(const std::string& font, const std::string& text, int size, SDL_Color color,
                     int x, int y)
    {
        ClearToBackground();
        int w = 0;
        int h = 0;
        SDL_Texture* texture = textRenderer.RenderText(font, text, size, color, &w, &h);
        EXPECT_NE(texture, nullptr);
        renderer.DrawTexture(texture, x, y, w, h);
        SDL_DestroyTexture(texture);
        return Capture();
    }

    Frame ViaAtlas(const std::string& font, const std::string& text, int size, SDL_Color color,
                   int x, int y)
    {
        ClearToBackground();
        EXPECT_TRUE(textRenderer.DrawText(font, text, size, color, x, y));
        return Capture();
    }

    // How many glyph boxes, cut to the text's box, cover each window pixel; worked out with
    // stb_truetype alone from the layout rules.
    std::vector<int> BoxesOver(const std::string& font, const std::string& text, int size, int x,
                               int y)
    {
        const stbtt_fontinfo* info = fonts.GetFont(font);
        const float scale = stbtt_ScaleForPixelHeight(info, static_cast<float>(size));
        int ascent = 0;
        int descent = 0;
        int gap = 0;
        stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
        const int baseline = static_cast<int>(static_cast<float>(ascent) * scale);
        const int height = static_cast<int>(static_cast<float>(ascent - descent + gap) * scale);
        const auto advance = [&](char byte) {
            int units = 0;
            stbtt_GetCodepointHMetrics(info, static_cast<unsigned char>(byte), &units, nullptr);
            return static_cast<int>(static_cast<float>(units) * scale);
        };
        int width = 0;
        for (const char byte : text) {
            width += advance(byte);
        }
        std::vector<int> count(static_cast<std::size_t>(kWidth * kHeight), 0);
        int pen = 0;
        for (const char byte : text) {
            const int code = static_cast<unsigned char>(byte);
            int x0 = 0;
            int y0 = 0;
            int x1 = 0;
            int y1 = 0;
            stbtt_GetCodepointBitmapBox(info, code, scale, scale, &x0, &y0, &x1, &y1);
            for (int row = std::max(0, baseline + y0); row < std::min(height, baseline + y1);
                 ++row) {
                for (int col = std::max(0, pen + x0); col < std::min(width, pen + x1); ++col) {
                    if (x + col >= 0 && x + col < kWidth && y + row >= 0 && y + row < kHeight) {
                        ++count[static_cast<std::size_t>((y + row) * kWidth + x + col)];
                    }
                }
            }
            pen += advance(byte);
        }
        return count;
    }

    // The pixels, covered by at most one glyph box, where the frames differ by more than 1 in a
    // channel: the first few, described.
    static std::string Differences(const Frame& expected, const Frame& actual,
                                   const std::vector<int>& boxes)
    {
        std::ostringstream out;
        int found = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Rgba& e = expected.At(x, y);
                const Rgba& a = actual.At(x, y);
                const bool close = std::abs(e.r - a.r) <= 1 && std::abs(e.g - a.g) <= 1 &&
                                   std::abs(e.b - a.b) <= 1 && std::abs(e.a - a.a) <= 1;
                if (!close && boxes[static_cast<std::size_t>(y * kWidth + x)] <= 1 &&
                    ++found <= 5) {
                    out << " (" << x << ", " << y << "): " << e << " vs " << a;
                }
            }
        }
        return found == 0 ? "" : std::to_string(found) + " pixels differ:" + out.str();
    }

    void ExpectSamePixels(const std::string& font, const std::string& text, int size,
                          SDL_Color color, int x, int y)
    {
        const Frame expected = ViaTexture(font, text, size, color, x, y);
        const std::vector<int> boxes = BoxesOver(font, text, size, x, y);
        EXPECT_EQ(Differences(expected, ViaAtlas(font, text, size, color, x, y), boxes), "")
            << "cold atlas";
        EXPECT_EQ(Differences(expected, ViaAtlas(font, text, size, color, x, y), boxes), "")
            << "warm atlas";
    }

    TempDirectory directory;
};

struct PixelCase {
    const char* what;
    std::string font;
    std::string text;
    int size;
    SDL_Color color;
    int x;
    int y;
};

TEST_F(DrawTextTest, GivesRenderTextsPixelsWhereGlyphBoxesDoNotOverlap)
{
    const std::vector<PixelCase> cases = {
        {"the caption", "Roboto", "GameScene l\xE4uft!", 10, kWhite, 3, 4},
        {"a sentence cut by the window's left edge, colour alpha unused",
         "Roboto",
         "The quick brown fox jumps over the lazy dog",
         24,
         {255, 128, 0, 64},
         -17,
         30},
        {"large digits cut by the right and bottom edges",
         "Roboto",
         "144",
         150,
         {90, 200, 255, 255},
         250,
         70},
        {"glyphs reaching past the text's top and bottom", "Tall", "\xC5gjpq|", 40, kWhite, 10, 60},
        {"a first glyph left of the pen", "Roboto", "jj", 30, kWhite, 100, 100},
        {"every Latin byte, the page grown",
         "Roboto",
         LatinBytes(),
         16,
         {250, 250, 210, 255},
         -5,
         150},
        {"another TrueType font",
         "DejaVu",
         "\xC7"
         "a va? 0123",
         18,
         {0, 0, 0, 255},
         200,
         10},
        {"CFF outlines", "Nimbus", "Hamburgefonts", 20, {255, 40, 40, 255}, 150, 120},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSamePixels(c.font, c.text, c.size, c.color, c.x, c.y);
    }
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(DrawTextTest, DrawsFromSeveralPagesWhenOneIsFull)
{
    // About five million pixels of glyphs: more than the largest page holds.
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklm";
    int width = 0;
    int height = 0;
    ASSERT_TRUE(textRenderer.MeasureText("Roboto", letters, 700, &width, &height));
    // Both ends of the text: glyphs of the first page and of the last.
    ExpectSamePixels("Roboto", letters, 700, kWhite, 0, -250);
    ExpectSamePixels("Roboto", letters, 700, kWhite, kWidth - width, -250);
    EXPECT_GE(textRenderer.GetAtlasUsage().pages, 2U);
}

// Italic glyphs reach into their neighbours' boxes: RenderText's later box replaces the earlier
// glyph there, DrawText keeps both.
TEST_F(DrawTextTest, BlendsOverlappingGlyphsWhereRenderTextKeepsTheLaterBox)
{
    const std::string text = "fjord Vaults";
    const Frame texture = ViaTexture("Italic", text, 40, kWhite, 10, 40);
    const Frame atlas = ViaAtlas("Italic", text, 40, kWhite, 10, 40);
    const std::vector<int> boxes = BoxesOver("Italic", text, 40, 10, 40);
    int brighter = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (boxes[static_cast<std::size_t>(y * kWidth + x)] < 2) {
                continue;
            }
            EXPECT_GE(atlas.At(x, y).r + 1, texture.At(x, y).r) << x << ", " << y;
            brighter += atlas.At(x, y).r > texture.At(x, y).r + 1 ? 1 : 0;
        }
    }
    EXPECT_GT(brighter, 0);
    EXPECT_EQ(Differences(texture, atlas, boxes), "");
}

TEST_F(DrawTextTest, ReRegisteringAFontNeverDrawsItsOldGlyphs)
{
    // Bold and its italic number their glyphs alike: an atlas kept across the registration
    // would find every glyph and draw the upright ones.
    Register("Face", ROBOTO_BOLD_FONT);
    const Frame upright = ViaAtlas("Face", "Hello 144", 32, kWhite, 10, 10);
    Register("Face", ROBOTO_BOLD_ITALIC_FONT);
    const Frame italic = ViaAtlas("Face", "Hello 144", 32, kWhite, 10, 10);

    EXPECT_NE(italic, upright);
    EXPECT_EQ(italic, ViaAtlas("Italic", "Hello 144", 32, kWhite, 10, 10));
    // The upright atlas of "Face" went with the registration; the two italic ones remain.
    EXPECT_EQ(textRenderer.GetAtlasUsage().pages, 2U);
}

TEST_F(DrawTextTest, KeepsItsPagesWithinTheMemoryLimit)
{
    EXPECT_EQ(textRenderer.GetAtlasUsage().limit, std::size_t{64} << 20);
    // Room for about three first pages of small sizes; every size below needs its own.
    const std::size_t limit = 400 * 1024;
    textRenderer.SetAtlasMemoryLimit(limit);
    for (int round = 0; round < 2; ++round) {
        for (int size = 10; size <= 40; size += 6) {
            SCOPED_TRACE(size);
            ExpectSamePixels("Roboto", "Pinewhistle 0123456789", size, kWhite, 5, 20);
            EXPECT_LE(textRenderer.GetAtlasUsage().bytes, limit);
        }
    }
    // A limit below what is held releases pages at once; with none allowed, texts are still
    // drawn, through RenderText.
    textRenderer.SetAtlasMemoryLimit(0);
    EXPECT_EQ(textRenderer.GetAtlasUsage().pages, 0U);
    const int livingBefore = TextureCounter::Live();
    ExpectSamePixels("Roboto", "Pinewhistle", 24, kWhite, 5, 20);
    EXPECT_EQ(textRenderer.GetAtlasUsage().pages, 0U);
    EXPECT_EQ(TextureCounter::Live(), livingBefore);
    EXPECT_TRUE(log.Messages().empty());
}

// A glyph larger than a page goes through RenderText: same pixels, nothing kept.
TEST_F(DrawTextTest, DrawsGlyphsLargerThanAPageWithoutKeepingThem)
{
    ExpectSamePixels("Roboto", "l", 4000, kWhite, 0, -1800);
    EXPECT_EQ(textRenderer.GetAtlasUsage().pages, 0U);
}

struct Refusal {
    const char* what;
    std::string font;
    std::string text;
    int size;
    const char* line;
};

TEST_F(DrawTextTest, RefusesWhatRenderTextRefusesWithTheSameLines)
{
    const std::vector<Refusal> refusals = {
        {"an unregistered font", "roboto", "Hello", 24, "Font not found!"},
        {"an empty text", "Roboto", "", 24, "Invalid text size"},
        {"size 0", "Roboto", "Hello", 0, "Invalid text size"},
        {"a negative size", "Roboto", "Hello", -24, "Invalid text size"},
    };
    ClearToBackground();
    const Frame before = Capture();
    const int livingBefore = TextureCounter::Live();
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        const std::size_t linesBefore = log.Messages().size();
        EXPECT_FALSE(textRenderer.DrawText(r.font, r.text, r.size, kWhite, 10, 10));
        int w = -7;
        int h = -7;
        EXPECT_FALSE(textRenderer.MeasureText(r.font, r.text, r.size, &w, &h));
        EXPECT_EQ(w, -7);
        EXPECT_EQ(h, -7);
        ASSERT_EQ(log.Messages().size(), linesBefore + 2);
        EXPECT_EQ(log.Messages()[linesBefore], r.line);
        EXPECT_EQ(log.Messages()[linesBefore + 1], r.line);
    }
    EXPECT_EQ(Capture(), before);
    EXPECT_EQ(TextureCounter::Live(), livingBefore);
}

TEST_F(DrawTextTest, MeasuresTheSizeOfRenderTextsTexture)
{
    for (const int size : {5, 10, 24, 150}) {
        int textureWidth = 0;
        int textureHeight = 0;
        MeasureText("Hello, 144!", size, textureWidth, textureHeight);
        int width = 0;
        int height = 0;
        ASSERT_TRUE(textRenderer.MeasureText("Roboto", "Hello, 144!", size, &width, &height));
        EXPECT_EQ(width, textureWidth);
        EXPECT_EQ(height, textureHeight);
    }
}

// The atlases of a renderer are its own: destroyed with it (the sanitizer build would report a
// texture destroyed twice or a cache left behind), and shared by every text renderer on it.
TEST_F(DrawTextTest, AtlasesBelongToTheirRenderer)
{
    TextRenderer copy = textRenderer;
    ASSERT_TRUE(copy.DrawText("Roboto", "Shared", 24, kWhite, 0, 0));
    EXPECT_EQ(textRenderer.GetAtlasUsage().pages, 1U);

    SDL_Window* other = SDL_CreateWindow("other", 200, 100, 0);
    ASSERT_NE(other, nullptr) << SDL_GetError();
    SDL_Renderer* otherRenderer = SDL_CreateRenderer(other, nullptr);
    ASSERT_NE(otherRenderer, nullptr) << SDL_GetError();
    TextRenderer onOther(otherRenderer, &fonts);
    EXPECT_TRUE(onOther.DrawText("Roboto", "Elsewhere", 24, kWhite, 0, 0));
    EXPECT_EQ(onOther.GetAtlasUsage().pages, 1U);
    SDL_DestroyRenderer(otherRenderer);
    SDL_DestroyWindow(other);

    EXPECT_EQ(textRenderer.GetAtlasUsage().pages, 1U);
    ExpectSamePixels("Roboto", "Shared", 24, kWhite, 0, 0);
}

} // namespace
