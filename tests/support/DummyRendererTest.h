// Test fixture: SDL on the dummy video driver with a window and the engine's Renderer on its
// software renderer, plus pixel read-back.
#pragma once

#include "pinewhistle/graphics/Renderer.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

struct Rgba {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    bool operator==(const Rgba&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgba& c);

inline constexpr Rgba kOpaqueBlack{0, 0, 0, 255};
inline constexpr Rgba kOpaqueWhite{255, 255, 255, 255};

class DummyRendererTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The pixel at (x, y) of what has been drawn so far.
    Rgba PixelAt(int x, int y);
    // How many pixels inside the rectangle are not opaque black.
    int LitPixelsIn(int x, int y, int w, int h);
    // What has been drawn on the bound target so far, whole, as RGBA8888 words row by row.
    std::vector<Uint32> FrameWords();

    static constexpr int kWidth = 400;
    static constexpr int kHeight = 200;
    SDL_Window* window = nullptr;
    pinewhistle::Renderer renderer;
};
