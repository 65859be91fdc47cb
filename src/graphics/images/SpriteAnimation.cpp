// SpriteAnimation: time into the run decides the frame; a loop wraps the time, a single run
// stops at its end.
#include "pinewhistle/graphics/images/SpriteAnimation.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace pinewhistle {

namespace {

// Past this a sheet is no sprite sheet: a count that large is a mistake, refused before it
// allocates.
constexpr int kMaxGridFrames = 1 << 16;

// The far corner of the grid's last row and column, in 64 bits: a grid reaching past the
// largest int has frames no rectangle can hold.
bool GridFits(int frameWidth, int frameHeight, int columns, int count)
{
    const std::int64_t usedColumns = count < columns ? count : columns;
    const std::int64_t rows = (static_cast<std::int64_t>(count) + columns - 1) / columns;
    return usedColumns * frameWidth <= INT_MAX && rows * frameHeight <= INT_MAX;
}

} // namespace

SpriteAnimation::SpriteAnimation(std::vector<SDL_Rect> sheetFrames, float framesPerSecond,
                                 bool loops)
    : frames(std::move(sheetFrames)), fps(std::isfinite(framesPerSecond) ? framesPerSecond : 0.0f),
      loop(loops)
{}

SpriteAnimation SpriteAnimation::FromGrid(int frameWidth, int frameHeight, int columns, int count,
                                          float fps, bool loop)
{
    std::vector<SDL_Rect> frames;
    if (frameWidth <= 0 || frameHeight <= 0 || columns <= 0 || count <= 0 ||
        count > kMaxGridFrames || !GridFits(frameWidth, frameHeight, columns, count)) {
        return SpriteAnimation(std::move(frames), fps, loop);
    }
    for (int frame = 0; frame < count; ++frame) {
        frames.push_back(
            {frame % columns * frameWidth, frame / columns * frameHeight, frameWidth, frameHeight});
    }
    return SpriteAnimation(std::move(frames), fps, loop);
}

void SpriteAnimation::Advance(float dt)
{
    if (!(dt >= 0.0f) || !std::isfinite(dt) || !(fps > 0.0f) || frames.empty() || finished) {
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
        elapsed = std::fmod(elapsed, runLength);
    }
    const auto index = static_cast<int>(elapsed * static_cast<double>(fps));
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
