/// @class pinewhistle::FramePacer
/// Paces frames to a target rate against the clock: each frame sleeps what is left of its
/// period, measured from the frame's planned start, so that short sleeps and oversleeps even
/// out instead of adding up.
#pragma once

#include <SDL3/SDL_stdinc.h>

namespace pinewhistle {

class FramePacer {
public:
    /// Frames of periodNs nanoseconds each (1 or more).
    explicit FramePacer(Uint64 periodNs);
    /// Frames per second, more than 0.
    static FramePacer ForRate(double framesPerSecond);

    /// Called when a frame's work is done: the nanoseconds to sleep before the next frame.
    /// frameStartNs is when the frame began, nowNs the clock now (any monotonic clock). A frame
    /// that starts a whole period or more behind its plan starts the plan anew, so frames after
    /// a stall are not rushed to make up for it.
    Uint64 SleepAfterFrame(Uint64 frameStartNs, Uint64 nowNs);
    /// The period in nanoseconds.
    Uint64 GetPeriodNs() const;

private:
    Uint64 periodNs;
    Uint64 deadlineNs = 0;
    bool planned = false;
};

} // namespace pinewhistle
