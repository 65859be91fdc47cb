// Drawing from glyph atlases on a GPU renderer: SDL's OpenGL renderer in a real X11 window on a
// private Xvfb (Mesa), against RenderText's texture drawn at the same place.
#include "AtlasPixelCheck.h"
#include "FontFile.h"
#include "OpenGlRendererTest.h"
#include "TempDirectory.h"
#include "pinewhistle/text/FontManager.h"
#include "pinewhistle/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

using namespace pinewhistle;

TEST_F(OpenGlRendererTest, DrawTextGivesRenderTextsPixelsWhereGlyphBoxesDoNotOverlap)
{
    const TempDirectory directory;
    FontManager fonts;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(fonts.LoadFont("Roboto", ROBOTO_BOLD_FONT));
    ASSERT_TRUE(
        fonts.LoadFont("Tall", directory.Write("tall.ttf", RobotoWithShortFontHeight()).string()));
    testing::internal::GetCapturedStdout();
    TextRenderer textRenderer(renderer, &fonts);
    AtlasPixelCheck check(renderer, fonts, textRenderer, {40, 80, 120, 255});
    std::string latin;
    for (int value = 0x20; value <= 0xFF; ++value) {
        latin.push_back(static_cast<char>(value));
    }
    const TextAt texts[] = {
        {"Roboto", "GameScene l\xE4uft!", 10, {255, 255, 255, 255}, 3, 4},
        {"Roboto", "The quick brown fox jumps over the lazy dog", 24, {255, 128, 0, 64}, -17, 30},
        {"Roboto", "144", 150, {90, 200, 255, 255}, 650, 500},
        {"Tall", "\xC5gjpq|", 40, {255, 255, 255, 255}, 10, 260},
        {"Roboto", latin, 16, {250, 250, 210, 255}, -5, 400},
    };
    for (const TextAt& text : texts) {
        SCOPED_TRACE(text.text.substr(0, 20));
        check.ExpectSamePixels(text);
    }
}

// A reset device is told by SDL's event, as SDL itself sends it: every page's texture is made
// anew on the GPU and filled from the coverage kept beside it, so that the text is drawn with
// the same pixels and without a page made anew.
TEST_F(OpenGlRendererTest, DrawTextFillsItsPagesAgainAfterADeviceReset)
{
    FontManager fonts;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(fonts.LoadFont("Roboto", ROBOTO_BOLD_FONT));
    testing::internal::GetCapturedStdout();
    TextRenderer textRenderer(renderer, &fonts);
    AtlasPixelCheck check(renderer, fonts, textRenderer, {40, 80, 120, 255});
    const TextAt texts[] = {
        {"Roboto", "Before and after the reset", 24, {255, 255, 255, 255}, 5, 20},
        {"Roboto", "144", 150, {90, 200, 255, 255}, 300, 200},
    };
    std::vector<Frame> before;
    for (const TextAt& text : texts) {
        before.push_back(check.ViaAtlas(text));
    }
    const std::size_t pages = textRenderer.GetAtlasUsage().pages;
    SDL_Event reset{};
    reset.type = SDL_EVENT_RENDER_DEVICE_RESET;
    reset.render.windowID = SDL_GetWindowID(window);
    ASSERT_TRUE(SDL_PushEvent(&reset)) << SDL_GetError();

    for (std::size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(texts[i].text);
        EXPECT_EQ(check.ViaAtlas(texts[i]), before[i]);
    }
    EXPECT_EQ(textRenderer.GetAtlasUsage().pages, pages);
}
