// Drawing from glyph atlases on a GPU renderer: SDL's OpenGL renderer in a real X11 window on a
// private Xvfb (Mesa), against RenderText's texture drawn at the same place.
#include "AtlasPixelCheck.h"
#include "FontFile.h"
#include "TempDirectory.h"
#include "XvfbServer.h"
#include "pinewhistle/systems/text/FontManager.h"
#include "pinewhistle/systems/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace pinewhistle;

TEST(DrawTextOnOpenGl, GivesRenderTextsPixelsWhereGlyphBoxesDoNotOverlap)
{
    const XvfbServer xvfb;
    ASSERT_EQ(setenv("DISPLAY", xvfb.DisplayName().c_str(), 1), 0);
    ASSERT_TRUE(SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "x11"));
    ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("Pinewhistle", 800, 600, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, "opengl");
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        const TempDirectory directory;
        FontManager fonts;
        testing::internal::CaptureStdout();
        ASSERT_TRUE(fonts.LoadFont("Roboto", ROBOTO_BOLD_FONT));
        ASSERT_TRUE(fonts.LoadFont(
            "Tall", directory.Write("tall.ttf", RobotoWithShortFontHeight()).string()));
        testing::internal::GetCapturedStdout();
        TextRenderer textRenderer(renderer, &fonts);
        AtlasPixelCheck check(renderer, fonts, textRenderer, {40, 80, 120, 255});
        std::string latin;
        for (int value = 0x20; value <= 0xFF; ++value) {
            latin.push_back(static_cast<char>(value));
        }
        const TextAt texts[] = {
            {"Roboto", "GameScene l\xE4uft!", 10, {255, 255, 255, 255}, 3, 4},
            {"Roboto",
             "The quick brown fox jumps over the lazy dog",
             24,
             {255, 128, 0, 64},
             -17,
             30},
            {"Roboto", "144", 150, {90, 200, 255, 255}, 650, 500},
            {"Tall", "\xC5gjpq|", 40, {255, 255, 255, 255}, 10, 260},
            {"Roboto", latin, 16, {250, 250, 210, 255}, -5, 400},
        };
        for (const TextAt& text : texts) {
            SCOPED_TRACE(text.text.substr(0, 20));
            check.ExpectSamePixels(text);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
