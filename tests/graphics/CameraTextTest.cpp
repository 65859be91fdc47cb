// Text drawn through a camera: where the camera sees it, zoomed and turned, against raw SDL
// drawing the same text's pixels (drawn first into a target of its own) as one quad where the
// camera puts it; after ClearCamera, on screen.
#include "pinewhistle/graphics/Camera2D.h"
#include "pinewhistle/graphics/RenderTarget.h"
#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/text/TextRenderer.h"
#include "pinewhistle/text/TextTexture.h"

#include "DrawCallCounter.h"
#include "RobotoRendererTest.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

using namespace pinewhistle;

namespace {

class CameraTextTest : public RobotoRendererTest {
protected:
    // Every pixel of the window after clearing to grey and drawing.
    std::vector<Rgba> Drawn(const std::function<void()>& draw)
    {
        renderer.Clear({60, 70, 80, 255});
        draw();
        std::vector<Rgba> pixels;
        SDL_Surface* read = SDL_RenderReadPixels(renderer.GetSDLRenderer(), nullptr);
        SDL_Surface* rgba =
            read != nullptr ? SDL_ConvertSurface(read, SDL_PIXELFORMAT_RGBA32) : nullptr;
        SDL_DestroySurface(read);
        for (int y = 0; rgba != nullptr && y < rgba->h; ++y) {
            const auto* row = static_cast<const Rgba*>(static_cast<const void*>(
                static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch));
            pixels.insert(pixels.end(), row, row + rgba->w);
        }
        SDL_DestroySurface(rgba);
        return pixels;
    }

    void Label(float x, float y)
    {
        EXPECT_TRUE(textRenderer.DrawText(fonts.Get("Roboto"), Latin1("W"), 24,
                                          {250, 250, 120, 255}, static_cast<int>(x),
                                          static_cast<int>(y)));
    }
};

// The fixture's window.
constexpr int kWindowWidth = 400;
constexpr int kWindowHeight = 200;

int Differing(const std::vector<Rgba>& a, const std::vector<Rgba>& b)
{
    int count = a.size() == b.size() ? 0 : 1;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const bool near = std::abs(a[i].r - b[i].r) <= 1 && std::abs(a[i].g - b[i].g) <= 1 &&
                          std::abs(a[i].b - b[i].b) <= 1;
        count += near ? 0 : 1;
    }
    return count;
}

bool IsLit(const Rgba& p)
{
    return p.r > 150;
}

int Lit(const std::vector<Rgba>& pixels)
{
    int count = 0;
    for (const Rgba& p : pixels) {
        count += IsLit(p) ? 1 : 0;
    }
    return count;
}

// The smallest rectangle holding every lit pixel of the window.
SDL_Rect LitBox(const std::vector<Rgba>& pixels)
{
    int left = kWindowWidth;
    int top = kWindowHeight;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < kWindowHeight; ++y) {
        for (int x = 0; x < kWindowWidth; ++x) {
            if (IsLit(pixels[static_cast<std::size_t>(y * kWindowWidth + x)])) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

TEST_F(CameraTextTest, TextIsDrawnWhereTheCameraSeesItZoomedAndTurned)
{
    RenderTarget own;
    ASSERT_TRUE(own.Create(renderer, 40, 40));
    {
        Renderer::TargetScope into(renderer, own);
        renderer.SetBlendMode(BlendMode::None);
        Label(0, 0);
        renderer.SetBlendMode(BlendMode::Alpha);
    }
    struct Case {
        const char* name;
        float zoom;
        float degrees;
    };
    const Case cases[] = {{"moved", 1.0f, 0.0f}, {"zoomed", 3.0f, 0.0f}, {"turned", 1.0f, 90.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera2D camera;
        camera.SetPosition({30.0f, 20.0f});
        camera.SetOrigin({200.0f, 100.0f});
        camera.SetZoom(c.zoom);
        camera.SetRotation(c.degrees);
        const std::vector<Rgba> seen = Drawn([&] {
            renderer.SetCamera(camera);
            Label(20, 10);
            renderer.ClearCamera();
        });
        // The target's pixels as one quad whose corners are where the camera sees its own.
        const std::vector<Rgba> raw = Drawn([&] {
            const SDL_FColor white{1, 1, 1, 1};
            const SDL_Vertex corners[] = {
                {camera.WorldToScreen({20, 10}), white, {0, 0}},
                {camera.WorldToScreen({60, 10}), white, {1, 0}},
                {camera.WorldToScreen({60, 50}), white, {1, 1}},
                {camera.WorldToScreen({20, 50}), white, {0, 1}},
            };
            const int fan[] = {0, 1, 2, 0, 2, 3};
            SDL_SetTextureScaleMode(own.GetSDLTexture(), SDL_SCALEMODE_NEAREST);
            SDL_RenderGeometry(renderer.GetSDLRenderer(), own.GetSDLTexture(), corners, 4, fan, 6);
        });
        if (c.degrees == 0.0f) {
            EXPECT_EQ(Differing(seen, raw), 0);
        } else {
            // Turned, the glyph's own quad and the one quad of the reference settle the ties of
            // pixel centres on their edges apart: the same glyph, within a pixel.
            const SDL_Rect a = LitBox(seen);
            const SDL_Rect b = LitBox(raw);
            EXPECT_LE(std::abs(a.x - b.x), 1);
            EXPECT_LE(std::abs(a.y - b.y), 1);
            EXPECT_LE(std::abs(a.w - b.w), 1);
            EXPECT_LE(std::abs(a.h - b.h), 1);
            EXPECT_NEAR(Lit(seen), Lit(raw), Lit(raw) / 10);
        }
    }
}

TEST_F(CameraTextTest, TextAfterClearCameraIsOnScreen)
{
    const std::vector<Rgba> onScreen = Drawn([&] { Label(20, 10); });
    Camera2D camera;
    camera.SetPosition({500.0f, 500.0f});
    const std::vector<Rgba> after = Drawn([&] {
        renderer.SetCamera(camera);
        renderer.ClearCamera();
        Label(20, 10);
    });
    EXPECT_EQ(Differing(after, onScreen), 0);
}

// Text whose box lies wholly outside what the window shows, through a camera or not, reaches
// SDL in no call; text in view does.
TEST_F(CameraTextTest, TextWhollyOutsideTheViewIsNotSentToSdl)
{
    const TextTexture kept(textRenderer, fonts.Get("Roboto"), Latin1("W"), 24,
                           {250, 250, 120, 255});
    ASSERT_TRUE(kept);
    Camera2D camera;
    camera.SetPosition({30.0f, 20.0f});
    camera.SetOrigin({200.0f, 100.0f});
    struct Case {
        const char* name;
        std::optional<Camera2D> camera;
        SDL_Point at;
        bool sent;
    };
    const Case cases[] = {
        {"on screen", std::nullopt, {20, 10}, true},
        {"right of the window", std::nullopt, {500, 10}, false},
        {"above the window", std::nullopt, {20, -60}, false},
        {"seen through the camera", camera, {20, 10}, true},
        {"right of the camera's view", camera, {700, 10}, false},
        {"left of the camera's view", camera, {-250, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.camera) {
            renderer.SetCamera(*c.camera);
        }
        const int before = DrawCallCounter::Geometry() + DrawCallCounter::Textures();
        Label(static_cast<float>(c.at.x), static_cast<float>(c.at.y));
        kept.Draw(renderer, c.at.x, c.at.y);
        const int calls = DrawCallCounter::Geometry() + DrawCallCounter::Textures() - before;
        EXPECT_EQ(calls, c.sent ? 2 : 0);
        renderer.ClearCamera();
    }
}

} // namespace
