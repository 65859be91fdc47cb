// FrameTiming: the delta time and the half-second frames-per-second figure, from tick counts.
#include "pinewhistle/timing/FrameTiming.h"

namespace pinewhistle {

namespace {

constexpr float kFpsWindowSeconds = 0.5f;

} // namespace

void FrameTiming::Update(Uint64 now)
{
    // The difference is taken in unsigned 64 bits, then converted and divided as float.
    deltaTime = static_cast<float>(now - lastTicks) / 1000.0f;
    lastTicks = now;
    frameCount += 1;
    fpsTimer += deltaTime;
    // A counting window closes on the first frame that brings it to half a second, and counts
    // that frame.
    if (fpsTimer >= kFpsWindowSeconds) {
        fps = static_cast<int>(static_cast<float>(frameCount) / fpsTimer);
        frameCount = 0;
        fpsTimer = 0.0f;
    }
}

float FrameTiming::GetDeltaTime() const
{
    return deltaTime;
}

int FrameTiming::GetFps() const
{
    return fps;
}

} // namespace pinewhistle
