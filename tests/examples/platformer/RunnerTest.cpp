// The platformer's runner and moving platform as arithmetic against a collision map: standing on
// the platform, the runner goes with it; the platform turns round at either end of its way.
#include "Runner.h"
#include "MovingPlatform.h"

#include <pinewhistle/collision/CollisionMap.h>

#include <gtest/gtest.h>

namespace pw = pinewhistle;

namespace {

constexpr float kStep = 0.01f;

} // namespace

TEST(RunnerTest, ARunnerStandingOnAMovingPlatformGoesWithIt)
{
    MovingPlatform platform({0.0f, 100.0f, 48.0f, 8.0f}, 32.0f, 40.0f);
    pw::CollisionMap level;
    const std::size_t shape = level.AddShape(platform.Box()).value();
    Runner runner({20.0f, 100.0f});
    EXPECT_TRUE(runner.Step(level, 0.0f, false, kStep)) << "landed";
    ASSERT_TRUE(runner.StandsOn(shape));
    for (int step = 0; step < 50; ++step) {
        const bool carried = runner.StandsOn(shape);
        const SDL_FPoint moved = platform.Step(kStep);
        level.SetShape(shape, platform.Box());
        if (carried) {
            runner.Carry(level, moved);
        }
        runner.Step(level, 0.0f, false, kStep);
    }
    EXPECT_NEAR(platform.Box().x, 20.0f, 0.01f);
    EXPECT_NEAR(runner.Feet().x, 40.0f, 0.01f);
    EXPECT_FLOAT_EQ(runner.Feet().y, 100.0f);
    EXPECT_FALSE(runner.StandsOn(shape + 1));
}

TEST(RunnerTest, APlatformTurnsRoundAtEitherEndOfItsWay)
{
    MovingPlatform platform({10.0f, 0.0f, 16.0f, 4.0f}, 20.0f, 100.0f);
    struct Case {
        int steps;
        float x;
    };
    // 0.1 s a step, 10 pixels: out to 30, back to 10, out again.
    const Case cases[] = {{2, 30.0f}, {1, 20.0f}, {1, 10.0f}, {1, 20.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        for (int step = 0; step < c.steps; ++step) {
            platform.Step(0.1f);
        }
        EXPECT_NEAR(platform.Box().x, c.x, 0.001f);
    }
}

TEST(RunnerTest, AJumpALittleAfterLeavingTheFloorStillCounts)
{
    pw::CollisionMap level;
    ASSERT_TRUE(level.AddShape(SDL_FRect{0.0f, 100.0f, 20.0f, 10.0f}));
    struct Case {
        const char* name;
        int stepsOffTheEdge;
        bool jumps;
    };
    const Case cases[] = {
        {"at once", 1, true}, {"a moment late", 6, true}, {"too late", 12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runner runner({15.0f, 100.0f});
        runner.Step(level, 0.0f, false, kStep);
        // Run right until off the edge (the box's left side past x = 20), then on.
        while (runner.Box().x < 20.0f) {
            runner.Step(level, 1.0f, false, kStep);
        }
        for (int step = 1; step < c.stepsOffTheEdge; ++step) {
            runner.Step(level, 0.0f, false, kStep);
        }
        const float before = runner.Feet().y;
        runner.Step(level, 0.0f, true, kStep);
        EXPECT_EQ(runner.Feet().y < before, c.jumps);
    }
}
