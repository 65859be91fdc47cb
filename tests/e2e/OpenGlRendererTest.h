// Test fixture: SDL's OpenGL renderer in a real X11 window on a private Xvfb (Mesa), in the
// test process itself.
#pragma once

#include "XvfbServer.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <optional>

class OpenGlRendererTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::optional<XvfbServer> xvfb;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};
