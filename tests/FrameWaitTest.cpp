// The wait after a frame for each pacing, on clock values of the test's own.
#include "pinewhistle/FrameWait.h"

#include <gtest/gtest.h>

using namespace pinewhistle;

TEST(FrameWait, EachPacingWaitsWhatItSays)
{
    struct Case {
        const char* name;
        FramePacing pacing;
        Uint64 frameStartNs;
        Uint64 nowNs;
        Uint64 waitNs;
    };
    // At 50 frames a second the period is 1000000000 / 50 = 20000000 ns. After 5 ms of work 15 ms
    // remain; after 30 ms the difference would be negative, which an unsigned count cannot hold,
    // so the wait is 0.
    const Case cases[] = {
        {"a fixed delay, whatever the frame took", FramePacing::FixedDelay, 0, 40000000, 15000000},
        {"vertical sync: presenting has waited", FramePacing::VSync, 0, 1000000, 0},
        {"a target rate: the rest of its 20 ms period", FramePacing::TargetRate, 0, 5000000,
         15000000},
        {"a target rate past its period: no wait", FramePacing::TargetRate, 0, 30000000, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        FrameSettings frame;
        frame.pacing = row.pacing;
        frame.targetFps = 50.0;
        // A new FrameWait for each row, so no row depends on an earlier one.
        FrameWait wait(frame);
        EXPECT_EQ(wait.NsAfter(row.frameStartNs, row.nowNs), row.waitNs);
    }
}

TEST(FrameWait, TheProgramsWaitIsItsFifteenMilliseconds)
{
    // Built without settings, which must give the fixed delay of 15 ms.
    FrameWait wait;
    EXPECT_EQ(wait.NsAfter(0, 0), Uint64{15000000});
}
