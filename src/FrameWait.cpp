// FrameWait: the wait after a frame, by its pacing, on SDL's clock and sleeps.
#include "pinewhistle/FrameWait.h"

#include <SDL3/SDL_timer.h>

namespace pinewhistle {

namespace {

constexpr Uint64 kNsPerMs = 1000000;

} // namespace

FrameWait::FrameWait(const FrameSettings& frame) : pacing(frame.pacing), delayMs(frame.delayMs)
{
    if (pacing == FramePacing::TargetRate) {
        pacer = FramePacer::ForRate(frame.targetFps);
    }
}

Uint64 FrameWait::NsAfter(Uint64 frameStartNs, Uint64 nowNs)
{
    switch (pacing) {
    case FramePacing::FixedDelay:
        return Uint64{delayMs} * kNsPerMs;
    case FramePacing::TargetRate:
        return pacer->SleepAfterFrame(frameStartNs, nowNs);
    case FramePacing::VSync:
        break;
    }
    return 0;
}

void FrameWait::Sleep(Uint64 frameStartNs)
{
    // The program's frames sleep their stated 15 ms with SDL_Delay, whatever the frame took.
    if (pacing == FramePacing::FixedDelay) {
        SDL_Delay(delayMs);
        return;
    }
    SDL_DelayPrecise(NsAfter(frameStartNs, SDL_GetTicksNS()));
}

} // namespace pinewhistle
