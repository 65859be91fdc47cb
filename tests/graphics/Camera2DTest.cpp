// Camera2D's arithmetic with numbers: world to screen and back, what a view sees, following,
// keeping inside the world, shaking, and the refusals.
#include "pinewhistle/graphics/Camera2D.h"

#include "SdlLogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

// Each test builds its own cameras and compares their answers with figures worked out by hand, so
// no renderer takes part and no state passes between tests. Tables run one check over many inputs,
// the shake test steps two cameras through time side by side, and the refusal test also reads what
// was logged. Computed points are compared within kNear, since turning and zooming round; kept,
// clamped and seeded values must match exactly.
constexpr float kNear = 1e-3f;

Camera2D Made(SDL_FPoint position, SDL_FPoint origin, float zoom, float rotation)
{
    Camera2D camera;
    camera.SetPosition(position);
    camera.SetOrigin(origin);
    camera.SetZoom(zoom);
    camera.SetRotation(rotation);
    return camera;
}

TEST(Camera2DTest, WorldPointsLandWhereShiftZoomAndTurnPutThemAndComeBack)
{
    struct Case {
        const char* name;
        Camera2D camera;
        SDL_FPoint world;
        SDL_FPoint screen;
    };
    // The position is subtracted first, then come zoom and turn, and the origin is added last. In
    // the last case (6, 7) less (5, 5) is (1, 2), times 3 is (3, 6), half a turn makes it (-3,
    // -6), and adding (50, 50) gives (47, 44).
    const Case cases[] = {
        {"a new camera changes nothing", Camera2D{}, {12.5f, -3.0f}, {12.5f, -3.0f}},
        {"the position lands on the origin",
         Made({100, 50}, {200, 100}, 1, 0),
         {100, 50},
         {200, 100}},
        {"moved", Made({100, 50}, {200, 100}, 1, 0), {110, 40}, {210, 90}},
        {"zoomed about the origin", Made({100, 50}, {200, 100}, 2, 0), {110, 40}, {220, 80}},
        {"zoomed out", Made({0, 0}, {0, 0}, 0.5f, 0), {40, -20}, {20, -10}},
        {"turned clockwise: right becomes down",
         Made({0, 0}, {200, 100}, 1, 90),
         {10, 0},
         {200, 110}},
        {"turned, zoomed and moved", Made({5, 5}, {50, 50}, 3, 180), {6, 7}, {47, 44}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SDL_FPoint screen = c.camera.WorldToScreen(c.world);
        EXPECT_NEAR(screen.x, c.screen.x, kNear);
        EXPECT_NEAR(screen.y, c.screen.y, kNear);
        // Starts from the table's point, not the computed one, so an error in WorldToScreen cannot
        // be hidden by its own inverse.
        const SDL_FPoint back = c.camera.ScreenToWorld(c.screen);
        EXPECT_NEAR(back.x, c.world.x, kNear);
        EXPECT_NEAR(back.y, c.world.y, kNear);
    }
}

TEST(Camera2DTest, TheVisibleWorldHoldsTheViewWhateverTheTurn)
{
    // The view's corner (0, 0) lies (-200, -100) from the origin; halved by the zoom and added to
    // (100, 50) it is world (0, 0).
    const Camera2D straight = Made({100, 50}, {200, 100}, 2, 0);
    const SDL_FRect seen = straight.VisibleWorld({0, 0, 400, 200});
    EXPECT_NEAR(seen.x, 0, kNear);
    EXPECT_NEAR(seen.y, 0, kNear);
    EXPECT_NEAR(seen.w, 200, kNear);
    EXPECT_NEAR(seen.h, 100, kNear);
    const SDL_FRect turned = Made({0, 0}, {200, 100}, 1, 90).VisibleWorld({0, 0, 400, 200});
    EXPECT_NEAR(turned.w, 200, kNear) << "a quarter turn swaps the sides";
    EXPECT_NEAR(turned.h, 400, kNear);
}

TEST(Camera2DTest, FollowingMovesOnlyOutsideTheDeadZoneAndSmoothsTheWay)
{
    struct Case {
        const char* name;
        SDL_FPoint target;
        float smoothing;
        float seconds;
        SDL_FPoint expected;
    };
    // The dead zone reaches 10 to each side on both axes, so a target at (30, -25) is 20 and 15
    // beyond it and the camera moves to (20, -15). With smoothing 2 over 0.5 s, e^-1 or about 0.37
    // of the 20 is left, which puts the camera near 12.64.
    const Case cases[] = {
        {"inside the dead zone: no move", {8, -4}, 0, 0.1f, {0, 0}},
        {"outside, no smoothing: to the zone's edge", {30, -25}, 0, 0.1f, {20, -15}},
        {"smoothed: e^-k t of the way is left",
         {30, 0},
         2,
         0.5f,
         {20.0f * (1.0f - std::exp(-1.0f)), 0}},
        {"no time: no move", {30, 0}, 0, 0, {0, 0}},
        {"a target of no number: no move",
         {std::numeric_limits<float>::quiet_NaN(), 0},
         0,
         1,
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera2D camera;
        camera.Follow(c.target, {10, 10}, c.smoothing, c.seconds);
        EXPECT_NEAR(camera.GetPosition().x, c.expected.x, kNear);
        EXPECT_NEAR(camera.GetPosition().y, c.expected.y, kNear);
    }
}

TEST(Camera2DTest, KeepingInsideMovesTheLeastOrCentresAWorldSmallerThanTheView)
{
    struct Case {
        const char* name;
        SDL_FPoint position;
        float zoom;
        SDL_FRect bounds;
        SDL_FPoint expected;
    };
    // A 400 x 200 view seeing its position at its middle.
    const Case cases[] = {
        {"already inside", {500, 300}, 1, {0, 0, 1000, 1000}, {500, 300}},
        {"past the top-left corner", {50, 20}, 1, {0, 0, 1000, 1000}, {200, 100}},
        {"past the bottom-right, zoomed in", {990, 990}, 2, {0, 0, 1000, 1000}, {900, 950}},
        {"a world narrower than the view", {0, 500}, 1, {0, 0, 300, 1000}, {150, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera2D camera = Made(c.position, {200, 100}, c.zoom, 0);
        // Half the view is 200 x 100 of world at zoom 1 but 100 x 50 at zoom 2, so the third case
        // stops at 1000 - 100 = 900 and 1000 - 50 = 950. Each axis is settled alone: a world 300
        // wide is centred at 150 while y stays at 500.
        camera.KeepInside(c.bounds, {400, 200});
        EXPECT_NEAR(camera.GetPosition().x, c.expected.x, kNear);
        EXPECT_NEAR(camera.GetPosition().y, c.expected.y, kNear);
    }
}

TEST(Camera2DTest, AShakeIsSeededBoundedAndFades)
{
    Camera2D one;
    Camera2D two;
    one.Shake(8, 1, 42);
    two.Shake(8, 1, 42);
    bool moved = false;
    for (int step = 0; step < 60; ++step) {
        one.Update(1.0f / 60.0f);
        two.Update(1.0f / 60.0f);
        EXPECT_EQ(one.GetShakeOffset().x, two.GetShakeOffset().x);
        EXPECT_EQ(one.GetShakeOffset().y, two.GetShakeOffset().y);
        EXPECT_LE(std::abs(one.GetShakeOffset().x), 8.0f);
        // A shake that stayed at zero would pass the checks above, so some movement must be seen
        // too.
        moved = moved || one.GetShakeOffset().x != 0.0f;
    }
    EXPECT_TRUE(moved);
    // Sixty float steps of 1/60 need not add up to exactly 1, so a further 0.1 s takes the shake
    // past its end.
    one.Update(0.1f);
    EXPECT_EQ(one.GetShakeOffset().x, 0.0f) << "faded out";
    Camera2D other;
    other.Shake(8, 1, 43);
    other.Update(1.0f / 60.0f);
    // Starts this shake over, so that the seed and not the time gone by makes the difference.
    two.Shake(8, 1, 42);
    two.Update(1.0f / 60.0f);
    EXPECT_NE(other.GetShakeOffset().x, two.GetShakeOffset().x) << "another seed, another shake";
    const SDL_FPoint screen = two.WorldToScreen({0, 0});
    EXPECT_EQ(screen.x, two.GetShakeOffset().x) << "the shake moves what is drawn";
}

TEST(Camera2DTest, AZoomThatIsNotAPositiveFiniteNumberIsRefusedInOneLine)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float zoom;
        const char* line;
    };
    const Case cases[] = {
        {0.0f, "Camera zoom not set: 0 is not a positive finite number"},
        {-2.0f, "Camera zoom not set: -2 is not a positive finite number"},
        {nan, "Camera zoom not set: nan is not a positive finite number"},
        {inf, "Camera zoom not set: inf is not a positive finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Camera2D camera;
        // Differs from a new camera's zoom, so keeping the old value can be told from falling back
        // to the default.
        camera.SetZoom(3.0f);
        SdlLogCapture log;
        camera.SetZoom(c.zoom);
        EXPECT_EQ(log.Messages(), (std::vector<std::string>{c.line}));
        EXPECT_EQ(camera.GetZoom(), 3.0f);
    }
    Camera2D camera;
    // A positive finite zoom out of range is clamped, not refused.
    camera.SetZoom(1e9f);
    EXPECT_EQ(camera.GetZoom(), Camera2D::kMaxZoom);
    camera.SetZoom(1e-9f);
    EXPECT_EQ(camera.GetZoom(), Camera2D::kMinZoom);
    SdlLogCapture log;
    camera.SetPosition({inf, 0});
    camera.SetRotation(nan);
    EXPECT_EQ(log.Messages().size(), 2u);
    EXPECT_EQ(camera.GetPosition().x, 0.0f);
    EXPECT_EQ(camera.GetRotation(), 0.0f);
}

} // namespace
