// The fixed step's clock, fed with frame times: steps per frame, time carried over, the cap.
#include "pinewhistle/timing/FixedStep.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pinewhistle;

namespace {

struct Case {
    const char* name;
    float step;
    int maxSteps;
    std::vector<float> frames;
    std::vector<int> steps;
};

// Steps and frame times in binary fractions, so that no rounding blurs the counts.
const Case kCases[] = {
    {"one step per frame of one step", 0.125f, 8, {0.125f, 0.125f}, {1, 1}},
    {"frames shorter than a step carry their time", 0.25f, 8, {0.125f, 0.125f, 0.125f}, {0, 1, 0}},
    {"a frame of several steps", 0.125f, 8, {0.5f}, {4}},
    {"what is short of a step is kept", 0.25f, 8, {0.375f, 0.125f}, {1, 1}},
    {"the cap drops the steps past it", 0.125f, 3, {1.0f, 0.125f}, {3, 1}},
    {"the cap keeps what is short of a step", 0.25f, 2, {1.125f, 0.125f}, {2, 1}},
    {"a zero frame runs nothing", 0.125f, 8, {0.0f}, {0}},
};

} // namespace

TEST(FixedStep, StepsOutOfFrameTimes)
{
    for (const Case& row : kCases) {
        SCOPED_TRACE(row.name);
        FixedStep clock(row.step, row.maxSteps);
        std::vector<int> steps;
        for (const float frame : row.frames) {
            steps.push_back(clock.Advance(frame));
        }
        EXPECT_EQ(steps, row.steps);
        EXPECT_GE(clock.GetCarried(), 0.0);
        EXPECT_LT(clock.GetCarried(), static_cast<double>(row.step));
        EXPECT_EQ(clock.GetStep(), row.step);
    }
}

TEST(FixedStep, MillisecondFramesAtOneHundredTwentyPerSecond)
{
    // An hour of 16 ms frames (the engine's delta times) at 1/120 s steps: every second of
    // frames gives 120 steps, give or take the one carried.
    FixedStep clock(1.0f / 120.0f, 8);
    long long total = 0;
    const int frames = 3600 * 1000 / 16;
    for (int frame = 0; frame < frames; ++frame) {
        const int steps = clock.Advance(0.016f);
        ASSERT_GE(steps, 1);
        ASSERT_LE(steps, 2);
        total += steps;
    }
    EXPECT_NEAR(static_cast<double>(total), 3600.0 * 120.0, 2.0);
}
