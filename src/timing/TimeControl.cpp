// TimeControl: pause, one frame's step and the time scale, as arithmetic on a frame's delta time.
#include "pinewhistle/timing/TimeControl.h"

#include <algorithm>
#include <cmath>

namespace pinewhistle {

void TimeControl::SetPaused(bool pause)
{
    paused = pause;
    stepAsked = false;
}

void TimeControl::StepOneFrame()
{
    stepAsked = paused;
}

void TimeControl::SetTimeScale(float wanted)
{
    scale = std::isnan(wanted) ? 1.0f : std::clamp(wanted, kSlowestScale, kFastestScale);
}

TimeControl::FrameUpdate TimeControl::Take(float dt)
{
    const float scaled = dt * scale;
    if (!paused) {
        return {true, false, scaled};
    }
    const bool step = stepAsked;
    stepAsked = false;
    return {step, step, scaled};
}

} // namespace pinewhistle
