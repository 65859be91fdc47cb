// FramePhaseClock: a frame's phases measured one after another on SDL's performance counter.
#pragma once

#include <SDL3/SDL_stdinc.h>

namespace pinewhistle {

class FramePhaseClock {
public:
    // Starts the first phase now.
    void Start();
    // Milliseconds since Start or the Lap before; the next phase starts now.
    double Lap();

private:
    Uint64 last = 0;
};

} // namespace pinewhistle
