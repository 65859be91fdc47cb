// Window against real SDL on the dummy video driver.
#include "pinewhistle/graphics/Window.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

using namespace pinewhistle;

// Checks Window by what SDL itself reports: title, size and flags after a successful Create, a
// null handle and SDL's error text after a failed one, and captured standard output for Draw.
// Every Window object reads the same handle, so state passes from one test to the next unless it
// is cleared: the first test ends with Destroy, and the second expects null after its failed
// Create.
TEST(Window, CreateOpensAResizableTitledWindow)
{
    ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    Window window;
    ASSERT_TRUE(window.Create("Pinewhistle", 800, 600)) << SDL_GetError();
    SDL_Window* handle = window.GetSDLWindow();
    ASSERT_NE(handle, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(handle), "Pinewhistle");
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(handle, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_NE(SDL_GetWindowFlags(handle) & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_EQ(Window().GetSDLWindow(), handle) << "the handle is class-wide";

    window.Destroy();
    EXPECT_EQ(window.GetSDLWindow(), nullptr);
    SDL_Quit();
}

TEST(Window, FailedCreateLeavesTheHandleNull)
{
    // SDL brings its video subsystem up on demand; with no usable driver it cannot.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_DRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    Window window;
    EXPECT_FALSE(window.Create("Pinewhistle", 800, 600));
    EXPECT_EQ(window.GetSDLWindow(), nullptr);
    EXPECT_STREQ(SDL_GetError(), "no-such-driver not available");
    // The overridden hint belongs to the process, not to this test; left in place, it would make
    // later video starts fail too.
    SDL_ResetHint(SDL_HINT_VIDEO_DRIVER);
}

TEST(Window, DrawWritesItsMarkerWithoutALineEnd)
{
    ::testing::internal::CaptureStdout();
    Window().Draw();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "draw to window");
}
