// Frame timing fed with tick values instead of SDL's clock.
#include "pinewhistle/Engine.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pinewhistle;

TEST(EngineTiming, StartsAtZero)
{
    const Engine engine;
    EXPECT_EQ(engine.GetDeltaTime(), 0.0f);
    EXPECT_EQ(engine.GetFps(), 0);
}

TEST(EngineTiming, FirstFrameMeasuresFromTickZero)
{
    Engine engine;
    engine.UpdateTiming(120);
    EXPECT_FLOAT_EQ(engine.GetDeltaTime(), 0.12f);
    EXPECT_EQ(engine.GetFps(), 0) << "the first counting window is still open";
}

TEST(EngineTiming, FirstFrameOverHalfASecondClosesTheWindowAtOnce)
{
    Engine engine;
    engine.UpdateTiming(1500); // start-up took 1.5 s: one frame in 1.5 s
    EXPECT_EQ(engine.GetFps(), 0);
    Engine quick;
    quick.UpdateTiming(600); // one frame in 0.6 s
    EXPECT_EQ(quick.GetFps(), 1);
}

TEST(EngineTiming, WindowOfFrames125MsClosesOnTheFourthFrameAtFps8)
{
    Engine engine;
    std::vector<int> fpsAfterFrame;
    for (Uint64 now = 125; now <= 500; now += 125) {
        engine.UpdateTiming(now);
        EXPECT_FLOAT_EQ(engine.GetDeltaTime(), 0.125f);
        fpsAfterFrame.push_back(engine.GetFps());
    }
    EXPECT_EQ(fpsAfterFrame, (std::vector<int>{0, 0, 0, 8}));
}

TEST(EngineTiming, WindowClosingPastHalfASecondCountsItsLastFrame)
{
    Engine engine;
    // 30 ms frames: the window reaches 0.51 s on its 17th frame, so fps = int(17 / 0.51) = 33.
    Uint64 now = 0;
    for (int frame = 1; frame <= 16; ++frame) {
        engine.UpdateTiming(now += 30);
        ASSERT_EQ(engine.GetFps(), 0) << "frame " << frame;
    }
    engine.UpdateTiming(now += 30);
    EXPECT_EQ(engine.GetFps(), 33);
    // The figure holds until the next window closes.
    engine.UpdateTiming(now += 30);
    EXPECT_EQ(engine.GetFps(), 33);
}

TEST(EngineTiming, RepeatedTickGivesZeroDelta)
{
    Engine engine;
    engine.UpdateTiming(40);
    engine.UpdateTiming(40);
    EXPECT_EQ(engine.GetDeltaTime(), 0.0f);
}
