// SpriteAnimation: time into the run decides the frame; a loop wraps the time, a single run
// stops at its end.
#include "pinewhistle/systems/images/SpriteAnimation.h"

#include <cmath>

namespace pinewhistle {

// Picks a rectangle of a sprite sheet by elapsed time. Advance adds time and works out the frame
// index, Frame returns the rectangle at that index, and Restart rewinds, which a finished single
// run needs before it can play again.
SpriteAnimation::SpriteAnimation(std::vector<SDL_Rect> sheetFrames, float framesPerSecond,
                                 bool loops)
    : frames(std::move(sheetFrames)), fps(framesPerSecond), loop(loops)
{}

SpriteAnimation SpriteAnimation::FromGrid(int frameWidth, int frameHeight, int columns, int count,
                                          float fps, bool loop)
{
    std::vector<SDL_Rect> frames;
    // Testing columns first keeps zero out of the division. With 4 columns of 16 × 16 frames,
    // frame 5 lies at x 16, y 16.
    for (int frame = 0; columns > 0 && frame < count; ++frame) {
        frames.push_back(
            {frame % columns * frameWidth, frame / columns * frameHeight, frameWidth, frameHeight});
    }
    return SpriteAnimation(std::move(frames), fps, loop);
}

void SpriteAnimation::Advance(float dt)
{
    // The negated comparisons turn NaN away too.
    if (!(dt >= 0.0f) || !(fps > 0.0f) || frames.empty() || finished) {
        return;
    }
    const double runLength = static_cast<double>(frames.size()) / static_cast<double>(fps);
    elapsed += static_cast<double>(dt);
    if (elapsed >= runLength) {
        if (!loop) {
            finished = true;
            frameIndex = FrameCount() - 1;
            return;
        }
        // 4 frames at 10 fps last 0.4 s, so 0.95 s wraps to 0.15 s, which is frame 1.
        elapsed = std::fmod(elapsed, runLength);
    }
    const auto index = static_cast<int>(elapsed * static_cast<double>(fps));
    // Rounding could bring the product up to the frame count, hence the clamp.
    frameIndex = index < FrameCount() ? index : FrameCount() - 1;
}

void SpriteAnimation::Restart()
{
    elapsed = 0.0;
    frameIndex = 0;
    finished = false;
}

SDL_Rect SpriteAnimation::Frame() const
{
    return frames.empty() ? SDL_Rect{0, 0, 0, 0} : frames[static_cast<std::size_t>(frameIndex)];
}

} // namespace pinewhistle
