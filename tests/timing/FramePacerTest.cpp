// Pacing to a target rate, fed with clock values: the sleep of each frame, the plan kept across
// short and long frames, and started anew after a stall.
#include "pinewhistle/timing/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pinewhistle;

namespace {

// A frame as the pacer sees it: when it began and when its work was done, in milliseconds.
struct Frame {
    Uint64 startMs;
    Uint64 doneMs;
};

constexpr Uint64 kNsPerMs = 1000000;

struct Case {
    const char* name;
    std::vector<Frame> frames;
    std::vector<Uint64> sleepsMs;
};

// Period 20 ms (50 frames per second).
const Case kCases[] = {
    {"short frames sleep the rest of the period", {{0, 5}, {20, 22}, {40, 59}}, {15, 18, 1}},
    {"an oversleep is taken from the next frame's sleep",
     {{0, 5}, {23, 25}, {40, 45}},
     {15, 15, 15}},
    {"a late frame does not sleep, and the next makes up for it",
     {{0, 25}, {25, 30}, {40, 45}},
     {0, 10, 15}},
    {"a stall of a whole period starts the plan anew",
     {{0, 5}, {20, 100}, {100, 105}},
     {15, 0, 15}},
    {"the first frame plans from its own start", {{1000, 1004}, {1020, 1021}}, {16, 19}},
};

} // namespace

TEST(FramePacer, SleepsWhatIsLeftOfThePlannedPeriod)
{
    for (const Case& row : kCases) {
        SCOPED_TRACE(row.name);
        FramePacer pacer(20 * kNsPerMs);
        std::vector<Uint64> sleeps;
        for (const Frame& frame : row.frames) {
            sleeps.push_back(
                pacer.SleepAfterFrame(frame.startMs * kNsPerMs, frame.doneMs * kNsPerMs) /
                kNsPerMs);
        }
        EXPECT_EQ(sleeps, row.sleepsMs);
    }
}

TEST(FramePacer, RateGivesItsPeriod)
{
    EXPECT_EQ(FramePacer::ForRate(50.0).GetPeriodNs(), 20 * kNsPerMs);
    EXPECT_EQ(FramePacer::ForRate(60.0).GetPeriodNs(), 16666667u);
    EXPECT_EQ(FramePacer::ForRate(1e12).GetPeriodNs(), 1u) << "never a period of zero";
}

TEST(FramePacer, ManyFramesKeepTheRateWithoutDrift)
{
    // Frames of 3 ms work that oversleep by 1 ms each: 500 frames at 60 per second end where
    // 500 periods do, not 500 ms later.
    FramePacer pacer = FramePacer::ForRate(60.0);
    Uint64 now = 0;
    for (int frame = 0; frame < 500; ++frame) {
        const Uint64 start = now;
        now += 3 * kNsPerMs;
        now += pacer.SleepAfterFrame(start, now) + kNsPerMs;
    }
    const Uint64 planned = 500 * pacer.GetPeriodNs();
    EXPECT_GE(now, planned);
    EXPECT_LE(now, planned + 2 * kNsPerMs);
}
