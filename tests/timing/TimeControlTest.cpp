// TimeControl: what a frame hands on while running, paused, stepped and scaled.
#include <pinewhistle/timing/TimeControl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace pinewhistle;

// Gives each row a fresh TimeControl, lets its setter work the controls, then compares what one
// Take of a 0.02 s frame returns. The second test calls Take twice on one object, as the first
// call uses up a pending step.
TEST(TimeControl, FramesHandOnWhatTheControlsLet)
{
    struct Row {
        const char* name;
        std::function<void(TimeControl&)> set;
        bool run;
        bool single;
        // Compared even where run is false: a paused frame still reports 0.02, so a pause shows in
        // run, not as a zero dt.
        float dt;
    };
    const Row rows[] = {
        {"running", [](TimeControl&) {}, true, false, 0.02f},
        {"paused", [](TimeControl& t) { t.SetPaused(true); }, false, false, 0.02f},
        {"paused and stepped",
         [](TimeControl& t) {
             t.SetPaused(true);
             t.StepOneFrame();
         },
         true, true, 0.02f},
        {"a step asked while running is no step",
         [](TimeControl& t) {
             // Asked before the pause, the step must not wait for it, or run would be true.
             t.StepOneFrame();
             t.SetPaused(true);
         },
         false, false, 0.02f},
        {"resuming drops a step not taken",
         [](TimeControl& t) {
             t.SetPaused(true);
             t.StepOneFrame();
             // A step that outlived this call would make single true.
             t.SetPaused(false);
         },
         true, false, 0.02f},
        {"half speed", [](TimeControl& t) { t.SetTimeScale(0.5f); }, true, false, 0.01f},
        {"too slow is the slowest", [](TimeControl& t) { t.SetTimeScale(0.0f); }, true, false,
         0.02f * TimeControl::kSlowestScale},
        {"too fast is the fastest", [](TimeControl& t) { t.SetTimeScale(1e9f); }, true, false,
         0.02f * TimeControl::kFastestScale},
        {"not a number is real time", [](TimeControl& t) { t.SetTimeScale(std::nanf("")); }, true,
         false, 0.02f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TimeControl time;
        row.set(time);
        const TimeControl::FrameUpdate share = time.Take(0.02f);
        EXPECT_EQ(share.run, row.run);
        EXPECT_EQ(share.single, row.single);
        // Allows float rounding, as scaled rows are products: 0.02 * 0.5 = 0.01.
        EXPECT_FLOAT_EQ(share.dt, row.dt);
    }
}

TEST(TimeControl, AStepIsTakenByOneFrameAlone)
{
    TimeControl time;
    time.SetPaused(true);
    time.StepOneFrame();
    EXPECT_TRUE(time.Take(0.02f).run);
    // The pause outlasts the step.
    EXPECT_FALSE(time.Take(0.02f).run);
}
