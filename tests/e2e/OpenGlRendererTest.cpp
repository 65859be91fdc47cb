// OpenGlRendererTest: the display, SDL's X11 driver, an 800 x 600 window and its GL renderer.
#include "OpenGlRendererTest.h"

#include <cstdlib>

void OpenGlRendererTest::SetUp()
{
    xvfb.emplace();
    // SDL's X11 driver reads DISPLAY when it connects during SDL_Init, so the variable must name
    // the private server before that call.
    ASSERT_EQ(setenv("DISPLAY", xvfb->DisplayName().c_str(), 1), 0);
    ASSERT_TRUE(SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "x11"));
    ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    window = SDL_CreateWindow("Pinewhistle", 800, 600, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    renderer = SDL_CreateRenderer(window, "opengl");
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
}

void OpenGlRendererTest::TearDown()
{
    // Reverse order of SetUp: the renderer goes before its window, and SDL closes its X connection
    // before the server stops.
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    xvfb.reset();
}
