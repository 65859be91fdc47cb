/// @class pinewhistle::FrameTiming
/// A frame loop's clock: the seconds between two frames and the frames per second over
/// half-second counting windows, as arithmetic on millisecond tick counts (SDL_GetTicks).
#pragma once

#include <SDL3/SDL_stdinc.h>

namespace pinewhistle {

class FrameTiming {
public:
    /// The timing step of a frame at the tick count now, in milliseconds: the delta time is
    /// (now - the previous step's count) / 1000 in single precision, the first step counting
    /// from tick 0; a counting window closes on the first frame that brings it to half a
    /// second, counts that frame, and sets the figure to its frames / its seconds, truncated.
    /// The counts must not go backwards.
    void Update(Uint64 now);
    /// Seconds since the step before.
    float GetDeltaTime() const;
    /// Frames per second of the last closed window; 0 until one has closed.
    int GetFps() const;

private:
    Uint64 lastTicks = 0;
    float deltaTime = 0.0f;
    int fps = 0;
    float fpsTimer = 0.0f;
    int frameCount = 0;
};

} // namespace pinewhistle
