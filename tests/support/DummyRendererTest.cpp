// DummyRendererTest: set-up, tear-down and read-back through SDL_RenderReadPixels.
#include "DummyRendererTest.h"

using namespace pinewhistle;

std::ostream& operator<<(std::ostream& os, const Rgba& c)
{
    return os << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}

void DummyRendererTest::SetUp()
{
    ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    window = SDL_CreateWindow("test", kWidth, kHeight, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    ASSERT_TRUE(renderer.Init(window));
}

void DummyRendererTest::TearDown()
{
    renderer.Destroy();
    SDL_DestroyWindow(window);
    SDL_Quit();
}

Rgba DummyRendererTest::PixelAt(int x, int y)
{
    const SDL_Rect rect{x, y, 1, 1};
    SDL_Surface* surface = SDL_RenderReadPixels(renderer.GetSDLRenderer(), &rect);
    EXPECT_NE(surface, nullptr) << SDL_GetError();
    Rgba c;
    if (surface != nullptr) {
        SDL_ReadSurfacePixel(surface, 0, 0, &c.r, &c.g, &c.b, &c.a);
        SDL_DestroySurface(surface);
    }
    return c;
}

int DummyRendererTest::LitPixelsIn(int x, int y, int w, int h)
{
    const SDL_Rect rect{x, y, w, h};
    SDL_Surface* surface = SDL_RenderReadPixels(renderer.GetSDLRenderer(), &rect);
    EXPECT_NE(surface, nullptr) << SDL_GetError();
    int lit = 0;
    for (int row = 0; surface != nullptr && row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            Rgba c;
            SDL_ReadSurfacePixel(surface, col, row, &c.r, &c.g, &c.b, &c.a);
            lit += c == kOpaqueBlack ? 0 : 1;
        }
    }
    SDL_DestroySurface(surface);
    return lit;
}
