// The texture limit on a GPU renderer: SDL's OpenGL renderer in a real X11 window on a private
// Xvfb (Mesa), which reports a limit of its own.
#include "SdlLogCapture.h"
#include "TextureLimitCases.h"
#include "XvfbServer.h"
#include "pinewhistle/Renderer.h"
#include "pinewhistle/systems/text/FontManager.h"
#include "pinewhistle/systems/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace pinewhistle;

TEST(TextureLimitOnOpenGl, TextsPastTheRenderersLimitAreRefusedBeforeDrawing)
{
    const XvfbServer xvfb;
    ASSERT_EQ(setenv("DISPLAY", xvfb.DisplayName().c_str(), 1), 0);
    ASSERT_TRUE(SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "x11"));
    ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("Pinewhistle", 800, 600, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, "opengl");
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const Sint64 reported = SDL_GetNumberProperty(SDL_GetRendererProperties(renderer),
                                                  SDL_PROP_RENDERER_MAX_TEXTURE_SIZE_NUMBER, 0);
    EXPECT_GT(reported, 0) << "the OpenGL renderer reports its limit";
    {
        FontManager fonts;
        testing::internal::CaptureStdout();
        ASSERT_TRUE(fonts.LoadFont("Roboto", ROBOTO_BOLD_FONT));
        testing::internal::GetCapturedStdout();
        TextRenderer textRenderer(renderer, &fonts);
        const SdlLogCapture log;
        ExpectTextureLimitHolds(textRenderer, renderer, log);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
