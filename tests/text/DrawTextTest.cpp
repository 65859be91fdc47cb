// Drawing from glyph atlases: every pixel against RenderText's texture drawn at the same place
// (cold and warm atlas, clipped texts, other fonts, grown and several pages), the blending of
// overlapping glyphs, re-registration, the memory limit, the failure lines, and atlases that go
// with their renderer.
#include "pinewhistle/text/TextRenderer.h"

#include "AtlasPixelCheck.h"
#include "FontFile.h"
#include "RobotoRendererTest.h"
#include "TempDirectory.h"
#include "TextureCounter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};
// Not black, so that a wrong blend shows in every channel.
constexpr SDL_Color kBackground{40, 80, 120, 255};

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
        check.emplace(renderer.GetSDLRenderer(), fonts, textRenderer, kBackground);
    }

    void Register(const std::string& name, const std::string& path)
    {
        testing::internal::CaptureStdout();
        const bool registered = fonts.LoadFont(name, path);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(registered) << path;
    }

    Frame ViaTexture(const TextAt& t) { return check->ViaTexture(t); }
    Frame ViaAtlas(const TextAt& t) { return check->ViaAtlas(t); }
    void ExpectSamePixels(const TextAt& t) { check->ExpectSamePixels(t); }

    TempDirectory directory;
    // Made once the renderer exists.
    std::optional<AtlasPixelCheck> check;
};

struct PixelCase {
    const char* what;
    TextAt text;
};

TEST_F(DrawTextTest, GivesRenderTextsPixelsWhereGlyphBoxesDoNotOverlap)
{
    const std::vector<PixelCase> cases = {
        {"the caption", {"Roboto", "GameScene l\xE4uft!", 10, kWhite, 3, 4}},
        {"a sentence cut by the window's left edge, colour alpha unused",
         {"Roboto", "The quick brown fox jumps over the lazy dog", 24, {255, 128, 0, 64}, -17, 30}},
        {"large digits cut by the right and bottom edges",
         {"Roboto", "144", 150, {90, 200, 255, 255}, 250, 70}},
        {"glyphs reaching past the text's top and bottom",
         {"Tall", "\xC5gjpq|", 40, kWhite, 10, 60}},
        {"a first glyph left of the pen", {"Roboto", "jj", 30, kWhite, 100, 100}},
        {"every Latin byte, the page grown",
         {"Roboto", LatinBytes(), 16, {250, 250, 210, 255}, -5, 150}},
        {"another TrueType font",
         {"DejaVu",
          "\xC7"
          "a va? 0123",
          18,
          {0, 0, 0, 255},
          200,
          10}},
        {"CFF outlines", {"Nimbus", "Hamburgefonts", 20, {255, 40, 40, 255}, 150, 120}},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSamePixels(c.text);
    }
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(DrawTextTest, DrawsFromSeveralPagesWhenOneIsFull)
{
    // About five million pixels of glyphs: more than the largest page holds.
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklm";
    int width = 0;
    int height = 0;
    ASSERT_TRUE(textRenderer.MeasureText("Roboto", Latin1(letters), 700, &width, &height));
    // Both ends of the text: glyphs of the first page and of the last.
    ExpectSamePixels({"Roboto", letters, 700, kWhite, 0, -250});
    ExpectSamePixels({"Roboto", letters, 700, kWhite, kWidth - width, -250});
    EXPECT_GE(textRenderer.GetAtlasUsage().pages, 2U);
}

// More glyphs than one geometry call takes: the calls must meet without losing a glyph. The
// window shows the glyphs around the ten-thousand-and-some-th, compared with RenderText of just
// those, which is as wide as a texture may be.
TEST_F(DrawTextTest, DrawsTextsOfMoreGlyphsThanOneCallTakes)
{
    std::string text;
    for (int i = 0; i < 12000; ++i) {
        text += "ab";
    }
    const std::size_t shown = 16300;
    int before = 0;
    int height = 0;
    ASSERT_TRUE(
        textRenderer.MeasureText("Roboto", Latin1(text.substr(0, shown)), 12, &before, &height));
    const int x = -20 - before;
    check->ClearToBackground();
    ASSERT_TRUE(textRenderer.DrawText("Roboto", Latin1(text), 12, kWhite, x, 50));
    const Frame atlas = check->Capture();
    const TextAt part{"Roboto", text.substr(shown, 200), 12, kWhite, -20, 50};
    EXPECT_EQ(AtlasPixelCheck::Differences(ViaTexture(part), atlas, check->BoxesOver(part)), "");
}

// Italic glyphs reach into their neighbours' boxes: RenderText's later box replaces the earlier
// glyph there, DrawText keeps both.
TEST_F(DrawTextTest, BlendsOverlappingGlyphsWhereRenderTextKeepsTheLaterBox)
{
    const TextAt text{"Italic", "fjord Vaults", 40, kWhite, 10, 40};
    const Frame texture = ViaTexture(text);
    const Frame atlas = ViaAtlas(text);
    const std::vector<int> boxes = check->BoxesOver(text);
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
    EXPECT_EQ(AtlasPixelCheck::Differences(texture, atlas, boxes), "");
}

TEST_F(DrawTextTest, ReRegisteringAFontNeverDrawsItsOldGlyphs)
{
    // Bold and its italic number their glyphs alike: an atlas kept across the registration
    // would find every glyph and draw the upright ones.
    Register("Face", ROBOTO_BOLD_FONT);
    const Frame upright = ViaAtlas({"Face", "Hello 144", 32, kWhite, 10, 10});
    Register("Face", ROBOTO_BOLD_ITALIC_FONT);
    const Frame italic = ViaAtlas({"Face", "Hello 144", 32, kWhite, 10, 10});

    EXPECT_NE(italic, upright);
    EXPECT_EQ(italic, ViaAtlas({"Italic", "Hello 144", 32, kWhite, 10, 10}));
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
            ExpectSamePixels({"Roboto", "Pinewhistle 0123456789", size, kWhite, 5, 20});
            EXPECT_LE(textRenderer.GetAtlasUsage().bytes, limit);
        }
    }
    // A limit below what is held releases pages at once; with none allowed, texts are still
    // drawn, through RenderText.
    textRenderer.SetAtlasMemoryLimit(0);
    EXPECT_EQ(textRenderer.GetAtlasUsage().pages, 0U);
    const int livingBefore = TextureCounter::Live();
    ExpectSamePixels({"Roboto", "Pinewhistle", 24, kWhite, 5, 20});
    EXPECT_EQ(textRenderer.GetAtlasUsage().pages, 0U);
    EXPECT_EQ(TextureCounter::Live(), livingBefore);
    EXPECT_TRUE(log.Messages().empty());
}

// A page that must grow for a new glyph is in use even when the text shows none of its old
// ones: making room under the limit must not release the very page it grows, even where that
// page is the least recently used. One new glyph a draw at 16 px, each after a draw at 20 px
// that makes the 16 px page the older one, under a limit that holds the grown page alone.
TEST_F(DrawTextTest, NeverReleasesThePageItGrows)
{
    ExpectSamePixels({"Roboto", "A", 16, kWhite, 5, 20});
    const std::size_t smallestPage = textRenderer.GetAtlasUsage().bytes;
    const std::size_t limit = 4 * smallestPage;
    textRenderer.SetAtlasMemoryLimit(limit);
    for (const char letter : std::string("BCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) {
        SCOPED_TRACE(letter);
        ASSERT_TRUE(textRenderer.DrawText("Roboto", Latin1("A"), 20, kWhite, 5, 60));
        ExpectSamePixels({"Roboto", std::string(1, letter), 16, kWhite, 5, 20});
        EXPECT_LE(textRenderer.GetAtlasUsage().bytes, limit);
    }
}

// Atlases of sizes drawn once go with their last page, so that an animated size cannot pile up
// atlases without pages.
TEST_F(DrawTextTest, ReleasesAtlasesWhoseLastPageWasReleased)
{
    textRenderer.SetAtlasMemoryLimit(64 * 1024);
    for (int size = 8; size <= 40; ++size) {
        ASSERT_TRUE(textRenderer.DrawText("Roboto", Latin1("Zoom"), size, kWhite, 5, 20));
        const TextRenderer::AtlasUsage usage = textRenderer.GetAtlasUsage();
        EXPECT_LE(usage.bytes, 64U * 1024U);
        EXPECT_LE(usage.atlases, usage.pages);
    }
    // Sizes whose glyphs no page can hold keep no atlas either.
    for (int size = 4000; size < 4010; ++size) {
        ASSERT_TRUE(textRenderer.DrawText("Roboto", Latin1("."), size, kWhite, 5, -3000));
    }
    EXPECT_LE(textRenderer.GetAtlasUsage().atlases, textRenderer.GetAtlasUsage().pages);
    // Nor do texts without a glyph to show, at any size.
    const std::size_t atlasesBefore = textRenderer.GetAtlasUsage().atlases;
    for (const char* blank : {" ", "   ", "\t\n "}) {
        SCOPED_TRACE(testing::PrintToString(blank));
        for (int size = 10; size <= 300; ++size) {
            ASSERT_TRUE(textRenderer.DrawText("Roboto", Latin1(blank), size, kWhite, 5, 20));
        }
        EXPECT_EQ(textRenderer.GetAtlasUsage().atlases, atlasesBefore);
    }
    textRenderer.SetAtlasMemoryLimit(0);
    EXPECT_EQ(textRenderer.GetAtlasUsage().atlases, 0U);
    textRenderer.SetAtlasMemoryLimit(64 * 1024);
    ExpectSamePixels({"Roboto", "Zoom", 8, kWhite, 5, 20});
    ExpectSamePixels({"Roboto", "Zoom", 40, kWhite, 5, 60});
}

// A glyph larger than a page goes through RenderText: same pixels, nothing kept.
TEST_F(DrawTextTest, DrawsGlyphsLargerThanAPageWithoutKeepingThem)
{
    ExpectSamePixels({"Roboto", "l", 4000, kWhite, 0, -1800});
    EXPECT_EQ(textRenderer.GetAtlasUsage().pages, 0U);
}

// A GPU renderer's device reset leaves every texture without its pixels: each page is made again
// and filled from its coverage copy, its glyphs kept where they were. A page made anew or
// rasterised again would show in the textures made or in the pages held after the draw of one
// size alone.
TEST_F(DrawTextTest, RestoresThePagesAsTheyWereAfterTheDeviceWasReset)
{
    const TextAt small{"Roboto", "Before and after the reset", 24, kWhite, 5, 20};
    const TextAt large{"Roboto", "Before and after the reset", 30, kWhite, 5, 60};
    ExpectSamePixels(small);
    ExpectSamePixels(large);
    const Frame smallBefore = ViaAtlas(small);
    const Frame largeBefore = ViaAtlas(large);
    const TextRenderer::AtlasUsage before = textRenderer.GetAtlasUsage();
    ASSERT_EQ(before.pages, 2U);
    const int created = TextureCounter::Created();
    const int live = TextureCounter::Live();
    SDL_Event reset{};
    reset.type = SDL_EVENT_RENDER_DEVICE_RESET;
    reset.render.windowID = SDL_GetWindowID(window);
    ASSERT_TRUE(SDL_PushEvent(&reset)) << SDL_GetError();

    EXPECT_EQ(ViaAtlas(small), smallBefore);
    const TextRenderer::AtlasUsage after = textRenderer.GetAtlasUsage();
    EXPECT_EQ(after.atlases, before.atlases);
    EXPECT_EQ(after.pages, before.pages);
    EXPECT_EQ(after.bytes, before.bytes);
    EXPECT_EQ(ViaAtlas(large), largeBefore);
    EXPECT_EQ(TextureCounter::Created(), created + 2) << "each page made again once, none anew";
    EXPECT_EQ(TextureCounter::Live(), live);
    EXPECT_TRUE(log.Messages().empty());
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
    check->ClearToBackground();
    const Frame before = check->Capture();
    const int livingBefore = TextureCounter::Live();
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        const std::size_t linesBefore = log.Messages().size();
        EXPECT_FALSE(textRenderer.DrawText(r.font, Latin1(r.text), r.size, kWhite, 10, 10));
        int w = -7;
        int h = -7;
        EXPECT_FALSE(textRenderer.MeasureText(r.font, Latin1(r.text), r.size, &w, &h));
        EXPECT_EQ(w, -7);
        EXPECT_EQ(h, -7);
        ASSERT_EQ(log.Messages().size(), linesBefore + 2);
        EXPECT_EQ(log.Messages()[linesBefore], r.line);
        EXPECT_EQ(log.Messages()[linesBefore + 1], r.line);
    }
    EXPECT_EQ(check->Capture(), before);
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
        ASSERT_TRUE(
            textRenderer.MeasureText("Roboto", Latin1("Hello, 144!"), size, &width, &height));
        EXPECT_EQ(width, textureWidth);
        EXPECT_EQ(height, textureHeight);
    }
}

// The atlases of a renderer are its own: destroyed with it (the sanitizer build would report a
// texture destroyed twice or a cache left behind), and shared by every text renderer on it.
TEST_F(DrawTextTest, AtlasesBelongToTheirRenderer)
{
    TextRenderer copy = textRenderer;
    ASSERT_TRUE(copy.DrawText("Roboto", Latin1("Shared"), 24, kWhite, 0, 0));
    EXPECT_EQ(textRenderer.GetAtlasUsage().pages, 1U);

    SDL_Window* other = SDL_CreateWindow("other", 200, 100, 0);
    ASSERT_NE(other, nullptr) << SDL_GetError();
    SDL_Renderer* otherRenderer = SDL_CreateRenderer(other, nullptr);
    ASSERT_NE(otherRenderer, nullptr) << SDL_GetError();
    TextRenderer onOther(otherRenderer, &fonts);
    EXPECT_TRUE(onOther.DrawText("Roboto", Latin1("Elsewhere"), 24, kWhite, 0, 0));
    EXPECT_EQ(onOther.GetAtlasUsage().pages, 1U);
    SDL_DestroyRenderer(otherRenderer);
    SDL_DestroyWindow(other);

    EXPECT_EQ(textRenderer.GetAtlasUsage().pages, 1U);
    ExpectSamePixels({"Roboto", "Shared", 24, kWhite, 0, 0});
}

std::string Repeated(const std::string& part, int times)
{
    std::string whole;
    for (int i = 0; i < times; ++i) {
        whole += part;
    }
    return whole;
}

// Under an integer render scale, a logical presentation, a viewport or a clip rectangle, DrawText
// samples its glyphs nearest from the atlas and through RenderText alike, and gives what
// RenderText's texture drawn nearest gives; glyphs left out because they fall outside change no
// pixel. (At a fractional scale each glyph's quad starts its own run of samples, so no glyph-wise
// drawing can match one texture's sampling there.)
struct ScaledCase {
    const char* what;
    void (*setUp)(SDL_Renderer* renderer);
    // Where drawing coordinate (0, 0) lands on the target, and how many pixels a unit spans.
    SDL_Point origin;
    int scale;
    TextAt text;
};

// How many glyph boxes cover each target pixel, from the boxes over drawing coordinates.
std::vector<int> ScaledBoxes(const std::vector<int>& boxes, const Frame& frame, SDL_Point origin,
                             int scale)
{
    std::vector<int> scaled(boxes.size(), 0);
    for (int y = origin.y; y < frame.height; ++y) {
        for (int x = origin.x; x < frame.width; ++x) {
            const int unitX = (x - origin.x) / scale;
            const int unitY = (y - origin.y) / scale;
            scaled[static_cast<std::size_t>(y * frame.width + x)] =
                boxes[static_cast<std::size_t>(unitY * frame.width + unitX)];
        }
    }
    return scaled;
}

TEST_F(DrawTextTest, GivesRenderTextsNearestPixelsUnderScaling)
{
    const std::vector<ScaledCase> cases = {
        {"render scale 2",
         [](SDL_Renderer* r) { SDL_SetRenderScale(r, 2.0f, 2.0f); },
         {0, 0},
         2,
         {"Roboto", "The quick brown fox 0123456789", 24, kWhite, 3, 5}},
        {"render scale 2, most of the text right of the window",
         [](SDL_Renderer* r) { SDL_SetRenderScale(r, 2.0f, 2.0f); },
         {0, 0},
         2,
         {"Roboto", Repeated("Hello, 144! ", 200), 12, {255, 128, 0, 255}, 150, 20}},
        {"a 2x logical presentation",
         [](SDL_Renderer* r) {
             SDL_SetRenderLogicalPresentation(r, kWidth / 2, kHeight / 2,
                                              SDL_LOGICAL_PRESENTATION_LETTERBOX);
         },
         {0, 0},
         2,
         {"Roboto", "Hello, 144!", 30, kWhite, -7, 10}},
        {"a viewport, the text reaching out of it on both sides",
         [](SDL_Renderer* r) {
             const SDL_Rect viewport{50, 30, 200, 100};
             SDL_SetRenderViewport(r, &viewport);
         },
         {50, 30},
         1,
         {"Roboto", "Pinewhistle Pinewhistle Pinewhistle", 40, kWhite, -60, 70}},
        {"a clip rectangle at render scale 2",
         [](SDL_Renderer* r) {
             SDL_SetRenderScale(r, 2.0f, 2.0f);
             const SDL_Rect clip{20, 10, 90, 40};
             SDL_SetRenderClipRect(r, &clip);
         },
         {0, 0},
         2,
         {"Roboto", "Clipped to a window", 32, kWhite, 0, 0}},
    };
    SDL_Renderer* sdlRenderer = renderer.GetSDLRenderer();
    for (const ScaledCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp(sdlRenderer);
        const TextAt& t = c.text;
        check->ClearToBackground();
        int w = 0;
        int h = 0;
        SDL_Texture* texture = textRenderer.RenderText(t.font, t.text, t.size, t.color, &w, &h);
        ASSERT_NE(texture, nullptr);
        SDL_SetTextureScaleMode(texture, SDL_SCALEMODE_NEAREST);
        const SDL_FRect target{static_cast<float>(t.x), static_cast<float>(t.y),
                               static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderTexture(sdlRenderer, texture, nullptr, &target);
        SDL_DestroyTexture(texture);
        const Frame expected = check->Capture();

        const Frame fromAtlas = ViaAtlas(t);
        textRenderer.SetAtlasMemoryLimit(0);
        const Frame throughRenderText = ViaAtlas(t);
        textRenderer.SetAtlasMemoryLimit(std::size_t{64} << 20);
        SDL_SetRenderScale(sdlRenderer, 1.0f, 1.0f);
        SDL_SetRenderLogicalPresentation(sdlRenderer, 0, 0, SDL_LOGICAL_PRESENTATION_DISABLED);
        SDL_SetRenderViewport(sdlRenderer, nullptr);
        SDL_SetRenderClipRect(sdlRenderer, nullptr);

        const std::vector<int> boxes =
            ScaledBoxes(check->BoxesOver(t), expected, c.origin, c.scale);
        EXPECT_EQ(AtlasPixelCheck::Differences(expected, fromAtlas, boxes), "") << "atlas";
        EXPECT_EQ(AtlasPixelCheck::Differences(expected, throughRenderText, boxes), "")
            << "through RenderText";
    }
}

// A handle draws, measures and rasterises what its name does, and follows the name when it is
// registered again; the empty handle is refused as an unregistered name is.
TEST_F(DrawTextTest, TakesFontHandlesAsItTakesNames)
{
    const Font roboto = fonts.GetFont("Roboto");
    ASSERT_TRUE(roboto);
    EXPECT_EQ(roboto, fonts.GetFont("Roboto"));
    EXPECT_NE(roboto, fonts.GetFont("DejaVu"));
    EXPECT_FALSE(fonts.GetFont("roboto"));

    const TextAt byName{"Roboto", "Handles 144", 24, kWhite, 5, 20};
    const Frame expected = ViaAtlas(byName);
    check->ClearToBackground();
    ASSERT_TRUE(textRenderer.DrawText(roboto, Latin1(byName.text), byName.size, kWhite, 5, 20));
    EXPECT_EQ(check->Capture(), expected);
    int w = 0;
    int h = 0;
    SDL_Texture* texture =
        textRenderer.RenderText(roboto, byName.text, byName.size, kWhite, &w, &h);
    ASSERT_NE(texture, nullptr);
    SDL_DestroyTexture(texture);
    int measuredW = 0;
    int measuredH = 0;
    ASSERT_TRUE(
        textRenderer.MeasureText(roboto, Latin1(byName.text), byName.size, &measuredW, &measuredH));
    EXPECT_EQ(measuredW, w);
    EXPECT_EQ(measuredH, h);

    Register("Roboto", DEJAVU_SANS_FONT);
    EXPECT_EQ(fonts.GetFont("Roboto"), roboto);
    const Frame dejaVu = ViaAtlas({"DejaVu", byName.text, byName.size, kWhite, 5, 20});
    check->ClearToBackground();
    ASSERT_TRUE(textRenderer.DrawText(roboto, Latin1(byName.text), byName.size, kWhite, 5, 20));
    EXPECT_EQ(check->Capture(), dejaVu);

    const std::size_t linesBefore = log.Messages().size();
    EXPECT_FALSE(textRenderer.DrawText(Font{}, Latin1("x"), 24, kWhite, 0, 0));
    EXPECT_EQ(textRenderer.RenderText(Font{}, "x", 24, kWhite, &w, &h), nullptr);
    EXPECT_FALSE(textRenderer.MeasureText(Font{}, Latin1("x"), 24, &w, &h));
    EXPECT_EQ(log.Messages().size(), linesBefore + 3);
    for (std::size_t line = linesBefore; line < log.Messages().size(); ++line) {
        EXPECT_EQ(log.Messages()[line], "Font not found!");
    }
}

} // namespace
