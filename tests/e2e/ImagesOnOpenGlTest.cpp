// Pictures from the engine's shared pages on a GPU renderer: SDL's OpenGL renderer in a real X11
// window on a private Xvfb (Mesa), against raw SDL drawing each from a texture of its own. Here,
// unlike on the software renderer, linear filtering samples beyond a region's edge, so a gutter
// that fails shows as a neighbour bleeding in.
#include "ImageDrawCheck.h"
#include "XvfbServer.h"
#include "pinewhistle/Renderer.h"
#include "pinewhistle/systems/images/ImageManager.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace pinewhistle;

namespace {

class ImagesOnOpenGlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        xvfb.emplace();
        ASSERT_EQ(setenv("DISPLAY", xvfb->DisplayName().c_str(), 1), 0);
        ASSERT_TRUE(SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "x11"));
        ASSERT_TRUE(SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl"));
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
        window = SDL_CreateWindow("Pinewhistle", 320, 240, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        ASSERT_TRUE(renderer.Init(window));
        ASSERT_STREQ(SDL_GetRendererName(renderer.GetSDLRenderer()), "opengl");
        images.emplace(renderer.GetSDLRenderer());
    }
    void TearDown() override
    {
        images.reset();
        renderer.Destroy();
        SDL_DestroyWindow(window);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_Quit();
        xvfb.reset();
    }

    std::optional<XvfbServer> xvfb;
    SDL_Window* window = nullptr;
    Renderer renderer;
    std::optional<ImageManager> images;
};

ImageDraw Placed(float x, float y, float rotation, float scale)
{
    ImageDraw how;
    how.x = x;
    how.y = y;
    how.rotation = rotation;
    how.origin = {6.5f, 4.5f};
    how.scaleX = scale;
    how.scaleY = scale;
    return how;
}

} // namespace

TEST_F(ImagesOnOpenGlTest, GivesRawSdlsPixelsTurnedAndScaledWithBothFilters)
{
    ImageDrawCheck check(renderer, *images, 13, 9);
    ImageDraw region = Placed(100.3f, 100.2f, 30.0f, 3.0f);
    region.region = SDL_Rect{2, 1, 7, 6};
    region.origin = {3.5f, 3.0f};
    ImageDraw tinted = Placed(160.3f, 120.2f, 0.0f, 5.5f);
    tinted.tint = {255, 100, 50, 200};
    tinted.flipX = true;
    // Positions a fraction off the pixel grid: a sample that falls exactly between two texels
    // is a tie that texture coordinates of a page and of a picture's own texture, each rounded
    // in its own way, may settle differently.
    const ImageDrawCase draws[] = {
        {"in its own size", Placed(20.3f, 20.2f, 0.0f, 1.0f)},
        {"turned 90", Placed(60.3f, 60.2f, 90.0f, 1.0f)},
        {"turned 180, scaled 4", Placed(120.3f, 80.2f, 180.0f, 4.0f)},
        {"turned 270, scaled 0.5", Placed(40.3f, 150.2f, 270.0f, 0.5f)},
        {"turned 33, scaled 6", Placed(160.3f, 120.2f, 33.0f, 6.0f)},
        {"a region, turned 30, scaled 3", region},
        {"tinted, flipped, scaled 5.5", tinted},
    };
    for (const ImageFilter filter : {ImageFilter::Nearest, ImageFilter::Linear}) {
        for (ImageDrawCase c : draws) {
            c.filter = filter;
            SCOPED_TRACE(std::string(c.what) +
                         (filter == ImageFilter::Linear ? ", linear" : ", nearest"));
            EXPECT_EQ(check.Differences(c), "");
        }
    }
}
