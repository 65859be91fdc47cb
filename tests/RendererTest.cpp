// Renderer against real SDL: the dummy video driver's software renderer, read back pixel by pixel.
#include "pinewhistle/Renderer.h"

#include "DummyRendererTest.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace pinewhistle;

using RendererTest = DummyRendererTest;

TEST_F(RendererTest, ClearFillsOpaqueBlackAndLeavesTheDrawColourBlack)
{
    // A colour that is neither black nor opaque, so a Clear that used the current draw colour
    // would show in the pixels read back.
    SDL_SetRenderDrawColor(renderer.GetSDLRenderer(), 10, 20, 30, 40);
    renderer.Clear();
    EXPECT_EQ(PixelAt(0, 0), kOpaqueBlack);
    EXPECT_EQ(PixelAt(199, 99), kOpaqueBlack);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer.GetSDLRenderer(), &r, &g, &b, &a);
    EXPECT_EQ((Rgba{r, g, b, a}), kOpaqueBlack);
}

TEST_F(RendererTest, DrawRectFillsExactlyItsRectangle)
{
    renderer.Clear();
    renderer.DrawRect(10, 20, 100, 50, {255, 255, 255, 255});
    EXPECT_EQ(PixelAt(10, 20), kOpaqueWhite);
    // The last pixel covered is 10 + 100 - 1 = 109 across and 20 + 50 - 1 = 69 down. The four
    // checks after it lie one pixel outside the left, top, right and bottom edges.
    EXPECT_EQ(PixelAt(109, 69), kOpaqueWhite);
    EXPECT_EQ(PixelAt(9, 20), kOpaqueBlack);
    EXPECT_EQ(PixelAt(10, 19), kOpaqueBlack);
    EXPECT_EQ(PixelAt(110, 69), kOpaqueBlack);
    EXPECT_EQ(PixelAt(109, 70), kOpaqueBlack);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer.GetSDLRenderer(), &r, &g, &b, &a);
    EXPECT_EQ((Rgba{r, g, b, a}), kOpaqueWhite) << "the draw colour stays the rectangle's";

    renderer.Clear();
    EXPECT_EQ(PixelAt(50, 50), kOpaqueBlack) << "Clear sets the colour back to black first";
}

TEST_F(RendererTest, DrawRectPassesColourChannelsInOrder)
{
    renderer.Clear();
    // Three different channel values, so that any two swapped on the way to SDL would change the
    // pixel.
    renderer.DrawRect(0, 0, 4, 4, {200, 100, 50, 255});
    EXPECT_EQ(PixelAt(1, 1), (Rgba{200, 100, 50, 255}));
}

TEST_F(RendererTest, DrawTextureStretchesTheWholeTexture)
{
    // A 40 x 24 texture: left half red, right half green.
    SDL_Texture* texture = SDL_CreateTexture(renderer.GetSDLRenderer(), SDL_PIXELFORMAT_RGBA8888,
                                             SDL_TEXTUREACCESS_STATIC, 40, 24);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    // Nearest sampling keeps the border between the halves sharp. Linear filtering would mix red
    // and green around x = 40.
    SDL_SetTextureScaleMode(texture, SDL_SCALEMODE_NEAREST);
    std::vector<Uint32> pixels(40 * 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 40; ++x) {
            // RGBA8888 is a packed 32-bit value with red in the top byte and alpha in the lowest,
            // so these are opaque red and opaque green.
            pixels[static_cast<std::size_t>(y * 40 + x)] = x < 20 ? 0xFF0000FFu : 0x00FF00FFu;
        }
    }
    ASSERT_TRUE(SDL_UpdateTexture(texture, nullptr, pixels.data(), 40 * 4));

    renderer.Clear();
    // Twice the width at the same height: column 19, the last red one, lands on x = 38 and 39, and
    // column 20 on 40 and 41.
    renderer.DrawTexture(texture, 0, 0, 80, 24);
    EXPECT_EQ(PixelAt(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(39, 23), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(40, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(79, 23), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(80, 0), kOpaqueBlack);
    // Destroyed while its renderer still exists, because SDL frees a renderer's textures along
    // with it.
    SDL_DestroyTexture(texture);
}

TEST_F(RendererTest, DestroyTwiceIsHarmless)
{
    renderer.Destroy();
    EXPECT_EQ(renderer.GetSDLRenderer(), nullptr);
    renderer.Destroy();
    EXPECT_EQ(renderer.GetSDLRenderer(), nullptr);
}

TEST(RendererInit, FailsForAWindowThatCannotHaveARenderer)
{
    // Without the fixture the test has to start SDL's video itself, and it ends it with SDL_Quit.
    ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    Renderer renderer;
    ::testing::internal::CaptureStderr();
    const bool ok = renderer.Init(nullptr);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ok);
    EXPECT_EQ(renderer.GetSDLRenderer(), nullptr);
    // SDL's error is read again here, so it must still be the one Init printed: no SDL call that
    // sets an error may come in between.
    EXPECT_EQ(err, std::string("Renderer Init Failed: ") + SDL_GetError() + "\n");
    SDL_Quit();
}
