// Drawing through a camera against raw SDL drawing the same where the camera sees it, on the
// dummy driver's software renderer; what lies outside the view never reaches SDL; UI drawn
// after ClearCamera is in screen pixels.
#include "pinewhistle/graphics/Camera2D.h"
#include "pinewhistle/graphics/RenderTarget.h"
#include "pinewhistle/graphics/Renderer.h"

#include "DrawCallCounter.h"
#include "ImageDrawCheck.h"
#include "ImageRendererTest.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

// Most checks here draw the same thing twice, once in world coordinates with a camera set and once
// in screen coordinates worked out with WorldToScreen, and then compare the pixels. The culling
// tests look instead at whether a draw reached SDL, by a changed blend mode for shapes and by a
// call count for pictures and targets. The renderer keeps its camera and viewport until they are
// cleared or reset, so each test takes them off before it draws its reference or its next case.
class CameraDrawTest : public ImageRendererTest {
protected:
    // Every seventh pixel of each row.
    std::vector<Rgba> Sampled()
    {
        std::vector<Rgba> pixels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; x += 7) {
                pixels.push_back(PixelAt(x, y));
            }
        }
        return pixels;
    }
};

// World (30, 20) lands on screen (200, 100) at any zoom and angle, as it is the camera's position.
// At zoom 1 without a turn, every world point simply moves by (170, 80).
Camera2D Turning(float zoom, float degrees)
{
    Camera2D camera;
    camera.SetPosition({30.0f, 20.0f});
    camera.SetOrigin({200.0f, 100.0f});
    camera.SetZoom(zoom);
    camera.SetRotation(degrees);
    return camera;
}

int Differing(const Frame& a, const Frame& b)
{
    // Frames of different sizes count as one difference from the start, since the loop compares
    // only the part they share.
    int count = a.pixels.size() == b.pixels.size() ? 0 : 1;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        const Rgba& p = a.pixels[i];
        const Rgba& q = b.pixels[i];
        // Allows each channel to be off by one, for rounding.
        const bool near = std::abs(p.r - q.r) <= 1 && std::abs(p.g - q.g) <= 1 &&
                          std::abs(p.b - q.b) <= 1 && std::abs(p.a - q.a) <= 1;
        count += near ? 0 : 1;
    }
    return count;
}

TEST_F(CameraDrawTest, PicturesAreDrawnWhereTurnedAndAsLargeAsTheCameraSeesThem)
{
    ImageDrawCheck check(renderer, *images, 13, 9);
    struct Case {
        const char* name;
        Camera2D camera;
    };
    const Case cases[] = {
        {"moved", Turning(1.0f, 0.0f)},
        {"zoomed", Turning(2.5f, 0.0f)},
        {"zoomed out and turned", Turning(0.5f, 40.0f)},
        {"turned a quarter", Turning(1.0f, 90.0f)},
    };
    ImageDraw world;
    world.x = 40.0f;
    world.y = 25.0f;
    world.origin = {6.0f, 4.0f};
    world.rotation = 15.0f;
    world.scaleX = 2.0f;
    world.scaleY = 3.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageDraw screen = world;
        const SDL_FPoint at = c.camera.WorldToScreen({world.x, world.y});
        screen.x = at.x;
        screen.y = at.y;
        // A camera zooms both axes alike, so its turn can simply be added to the picture's own and
        // its zoom multiplied into both scales. At zoom 2.5 world (40, 25) is (10, 5) from the
        // position and lands on (225, 112.5), with scales 5 and 7.5. The origin stays as it is,
        // being given in the picture's own pixels.
        screen.rotation = world.rotation + c.camera.GetRotation();
        screen.scaleX = world.scaleX * c.camera.GetZoom();
        screen.scaleY = world.scaleY * c.camera.GetZoom();
        const Frame expected = check.ViaOwnTexture({"", screen});
        renderer.SetCamera(c.camera);
        const Frame seen = check.ViaEngine({"", world});
        renderer.ClearCamera();
        EXPECT_EQ(Differing(seen, expected), 0);
    }
}

TEST_F(CameraDrawTest, RectanglesAndShapesAreDrawnAsRawGeometryWhereTheCameraSeesThem)
{
    SDL_Renderer* sdl = renderer.GetSDLRenderer();
    const Camera2D camera = Turning(2.0f, 30.0f);
    const SDL_Color color{240, 200, 40, 255};
    const auto raw = [&](std::initializer_list<SDL_FPoint> world) {
        const SDL_FColor c{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1.0f};
        std::vector<SDL_Vertex> vertices;
        for (const SDL_FPoint& point : world) {
            vertices.push_back({camera.WorldToScreen(point), c, {}});
        }
        // Triangles that share corner 0: four corners give 0, 1, 2 and 0, 2, 3, and three give
        // just 0, 1, 2. This holds for convex outlines like the two below.
        std::vector<int> fan;
        for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
            fan.insert(fan.end(), {0, i, i + 1});
        }
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(sdl, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           fan.data(), static_cast<int>(fan.size()));
    };
    struct Case {
        const char* name;
        std::function<void()> engine;
        std::function<void()> sdlOwn;
    };
    const Case cases[] = {
        {"rectangle", [&] { renderer.DrawRect(20, 10, 30, 15, color); },
         [&] {
             raw({{20, 10}, {50, 10}, {50, 25}, {20, 25}});
         }},
        {"triangle",
         [&] {
             renderer.DrawTriangle({10, 10}, {60, 20}, {30, 50}, color);
         },
         [&] {
             raw({{10, 10}, {60, 20}, {30, 50}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.Clear();
        c.sdlOwn();
        const int rawLit = LitPixelsIn(0, 0, kWidth, kHeight);
        const std::vector<Rgba> want = Sampled();
        renderer.Clear();
        renderer.SetCamera(camera);
        c.engine();
        renderer.ClearCamera();
        const std::vector<Rgba> got = Sampled();
        // Two empty frames would be equal, so the reference must have drawn something.
        EXPECT_GT(rawLit, 0);
        // Counts over the whole window, which also covers the pixels that Sampled skips.
        EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), rawLit);
        EXPECT_EQ(got, want);
    }
}

TEST_F(CameraDrawTest, AZoomedCircleGetsTheSegmentsOfTheSizeSeen)
{
    Camera2D camera = Turning(8.0f, 0.0f);
    renderer.Clear();
    // The Clear below wipes this circle, so it adds nothing to the count. It has the same world
    // radius drawn once at its plain size before the camera shows it eight times larger.
    renderer.DrawCircle({30.0f, 20.0f}, 10.0f, {255, 255, 255, 255});
    renderer.SetCamera(camera);
    renderer.Clear();
    renderer.DrawCircle({30.0f, 20.0f}, 10.0f, {255, 255, 255, 255});
    renderer.ClearCamera();
    const int seen = LitPixelsIn(0, 0, kWidth, kHeight);
    renderer.Clear();
    // The reference without a camera: the centre is where world (30, 20) lands and the radius is
    // 10 x 8 = 80. Segments chosen for radius 10 would give a coarser outline than this one.
    renderer.DrawCircle({200.0f, 100.0f}, 80.0f, {255, 255, 255, 255});
    EXPECT_EQ(seen, LitPixelsIn(0, 0, kWidth, kHeight));
}

// A draw that reaches SDL sets the draw blend mode: one left as it was never reached it.
TEST_F(CameraDrawTest, ShapesWhollyOutsideTheViewAreNotSentToSdl)
{
    SDL_Renderer* sdl = renderer.GetSDLRenderer();
    Camera2D camera = Turning(1.0f, 0.0f);
    renderer.SetCamera(camera);
    const auto reached = [&](const std::function<void()>& draw) {
        // None works as the marker because the engine's mode here is Alpha, which a draw sets as
        // another SDL mode. With the engine in None, a draw that reached SDL could not be told
        // from one that did not.
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        draw();
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawBlendMode(sdl, &mode);
        return mode != SDL_BLENDMODE_NONE;
    };
    EXPECT_TRUE(reached([&] { renderer.DrawRect(0, 0, 10, 10, {255, 0, 0, 255}); }));
    // The camera moves this rectangle to x 5170, the circle's centre to x -2830 and the line to y
    // 980, each far out of view.
    EXPECT_FALSE(reached([&] { renderer.DrawRect(5000, 0, 10, 10, {255, 0, 0, 255}); }));
    EXPECT_FALSE(reached([&] { renderer.DrawCircle({-3000, 20}, 40, {255, 0, 0, 255}); }));
    EXPECT_FALSE(reached([&] { renderer.DrawLine({0, 900}, {100, 900}, 3, {255, 0, 0, 255}); }));
    renderer.SetViewport({0, 0, 100, 100});
    // The camera is still set, so the rectangle lands at x 320, beyond the viewport's width of
    // 100.
    EXPECT_FALSE(reached([&] {
        renderer.DrawRect(150, 0, 10, 10, {255, 0, 0, 255});
    })) << "outside the viewport";
    renderer.ResetViewport();
    renderer.ClearCamera();
}

// Counted at SDL's entry points: a picture or target wholly outside what the window, the
// viewport or the camera shows makes no call; one reaching in, turned or not, makes one.
TEST_F(CameraDrawTest, PicturesAndTargetsWhollyOutsideTheViewAreNotSentToSdl)
{
    ASSERT_TRUE(Load("picture", 20, 10));
    const ImageHandle picture = images->Get("picture");
    RenderTarget target;
    ASSERT_TRUE(target.Create(renderer, 20, 10));
    const auto placed = [](float x, float y, float degrees) {
        ImageDraw how;
        how.x = x;
        how.y = y;
        how.rotation = degrees;
        return how;
    };
    struct Case {
        const char* name;
        std::function<void()> draw;
        bool sent;
    };
    // The picture's diagonal is about 22.4, so turned by 45 degrees at x -30 it cannot reach x 0.
    // Through the camera at zoom 2, world x 300 lands at 270 x 2 + 200 = 740, while (30, 20) lands
    // at (200, 100).
    const Case cases[] = {
        {"in the window", [&] { renderer.DrawImage(picture, 10, 10); }, true},
        {"right of the window", [&] { renderer.DrawImage(picture, 410, 10); }, false},
        {"above the window", [&] { renderer.DrawImage(picture, placed(10, -20, 0)); }, false},
        {"turned so that an edge reaches in",
         [&] { renderer.DrawImage(picture, placed(5, 100, 90)); }, true},
        {"turned, wholly left of the window",
         [&] { renderer.DrawImage(picture, placed(-30, 100, 45)); }, false},
        {"a target below the window", [&] { renderer.DrawTarget(target, placed(10, 420, 0)); },
         false},
        {"a target in the window", [&] { renderer.DrawTarget(target, placed(10, 20, 0)); }, true},
        {"outside a viewport",
         [&] {
             renderer.SetViewport({0, 0, 100, 100});
             renderer.DrawImage(picture, 150, 10);
         },
         false},
        {"outside the camera's view",
         [&] {
             renderer.SetCamera(Turning(2.0f, 0.0f));
             renderer.DrawImage(picture, placed(300, 20, 0));
         },
         false},
        {"through the camera, in view",
         [&] {
             renderer.SetCamera(Turning(2.0f, 0.0f));
             renderer.DrawImage(picture, placed(30, 20, 0));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.Clear();
        // The counter runs on from case to case, so only the difference across the draw counts.
        const int before = DrawCallCounter::Textures();
        c.draw();
        EXPECT_EQ(DrawCallCounter::Textures() - before, c.sent ? 1 : 0);
        // Some cases leave a viewport or camera set, which would otherwise decide what the next
        // case shows.
        renderer.ResetDrawState();
    }
}

TEST_F(CameraDrawTest, UiAfterClearCameraIsInScreenPixels)
{
    renderer.SetCamera(Turning(3.0f, 45.0f));
    renderer.ClearCamera();
    renderer.Clear();
    renderer.DrawRect(10, 10, 5, 5, {255, 255, 255, 255});
    EXPECT_EQ(LitPixelsIn(10, 10, 5, 5), 25);
    // With 25 lit pixels inside the rectangle and 25 in all, none lie outside it.
    EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), 25);
    renderer.SetCamera(Turning(3.0f, 45.0f));
    // The camera is left set on purpose, so the reset has to remove it. Were it still there, the
    // rectangle would be seen three times as large, at about 15 x 15 = 225 pixels.
    renderer.ResetDrawState();
    renderer.Clear();
    renderer.DrawRect(10, 10, 5, 5, {255, 255, 255, 255});
    EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), 25) << "a frame starts without a camera";
}

} // namespace
