// FramePacer: the sleep of a frame paced to a target rate, as arithmetic on clock values.
#include "pinewhistle/timing/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace pinewhistle {

namespace {

constexpr double kNsPerSecond = 1e9;

} // namespace

FramePacer::FramePacer(Uint64 period) : periodNs(std::max<Uint64>(period, 1)) {}

FramePacer FramePacer::ForRate(double framesPerSecond)
{
    return FramePacer(static_cast<Uint64>(std::llround(kNsPerSecond / framesPerSecond)));
}

Uint64 FramePacer::SleepAfterFrame(Uint64 frameStartNs, Uint64 nowNs)
{
    // Planned frames start one period after another; a frame that began a period or more past
    // its planned start is where the plan starts again.
    if (!planned || frameStartNs >= deadlineNs + periodNs) {
        deadlineNs = frameStartNs;
        planned = true;
    }
    deadlineNs += periodNs;
    return nowNs < deadlineNs ? deadlineNs - nowNs : 0;
}

Uint64 FramePacer::GetPeriodNs() const
{
    return periodNs;
}

} // namespace pinewhistle
