// DummyRendererTest: set-up, tear-down and read-back through SDL_RenderReadPixels.
#include "DummyRendererTest.h"

#include <cstring>

using namespace pinewhistle;

// Gives each test a fresh SDL video system, a window and a Renderer, and lets it inspect what was
// drawn. SetUp builds them in order of dependence and TearDown undoes them in reverse. The readers
// copy pixels back into a surface that each of them frees itself, and a failed read marks the test
// failed without stopping it.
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

// GoogleTest runs this even when an ASSERT in SetUp has failed, so window may still be null here.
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
            // Alpha counts as well: a transparent black pixel (0, 0, 0, 0) is lit.
            lit += c == kOpaqueBlack ? 0 : 1;
        }
    }
    SDL_DestroySurface(surface);
    return lit;
}

std::vector<Uint32> DummyRendererTest::FrameWords()
{
    SDL_Surface* read = SDL_RenderReadPixels(renderer.GetSDLRenderer(), nullptr);
    SDL_Surface* rgba =
        read != nullptr ? SDL_ConvertSurface(read, SDL_PIXELFORMAT_RGBA8888) : nullptr;
    SDL_DestroySurface(read);
    std::vector<Uint32> words;
    if (rgba == nullptr) {
        ADD_FAILURE() << SDL_GetError();
        return words;
    }
    words.resize(static_cast<std::size_t>(rgba->w * rgba->h));
    // Copied row by row because pitch may exceed w * 4 bytes; without the padding, pixel (x, y) is
    // word y * w + x.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&words[static_cast<std::size_t>(y * rgba->w)],
                    static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_DestroySurface(rgba);
    return words;
}
