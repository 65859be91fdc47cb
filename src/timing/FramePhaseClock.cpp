// FramePhaseClock: laps of SDL's performance counter, in milliseconds.
#include "timing/FramePhaseClock.h"

#include <SDL3/SDL_timer.h>

namespace pinewhistle {

void FramePhaseClock::Start()
{
    last = SDL_GetPerformanceCounter();
}

double FramePhaseClock::Lap()
{
    const Uint64 now = SDL_GetPerformanceCounter();
    // The frequency is fixed while the process runs.
    static const double msPerTick = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    const double ms = static_cast<double>(now - last) * msPerTick;
    last = now;
    return ms;
}

} // namespace pinewhistle
