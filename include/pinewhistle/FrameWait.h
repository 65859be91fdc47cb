/// @class pinewhistle::FrameWait
/// The wait between two frames that a frame loop's pacing asks for (FrameSettings::pacing): a
/// fixed sleep whatever the frame took, what is left of a target rate's period, or none with
/// vertical sync, where presenting has waited already.
#pragma once

#include "pinewhistle/EngineSettings.h"
#include "pinewhistle/timing/FramePacer.h"

#include <SDL3/SDL_stdinc.h>

#include <optional>

namespace pinewhistle {

class FrameWait {
public:
    /// The engine's own program's: a sleep of FrameSettings::kDefaultDelayMs after every frame.
    FrameWait() = default;
    /// The pacing of the settings, its target rate's plan not begun.
    explicit FrameWait(const FrameSettings& frame);

    /// Nanoseconds still to wait after a frame that began at frameStartNs, the clock being at
    /// nowNs (both SDL_GetTicksNS): the fixed delay, what is left of the target rate's period
    /// (see FramePacer), or 0 with vertical sync.
    Uint64 NsAfter(Uint64 frameStartNs, Uint64 nowNs);
    /// Sleeps the wait after a frame that began at frameStartNs: the fixed delay as SDL_Delay's
    /// whole milliseconds, a target rate's rest to the nanosecond (SDL_DelayPrecise).
    void Sleep(Uint64 frameStartNs);

private:
    FramePacing pacing = FramePacing::FixedDelay;
    Uint32 delayMs = FrameSettings::kDefaultDelayMs;
    std::optional<FramePacer> pacer;
};

} // namespace pinewhistle
