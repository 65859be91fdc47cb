/// @class pinewhistle::SpriteAnimation
/// Frames of a sprite sheet shown one after another at a rate: the frames as rectangles of the
/// picture (a grid or a list), frames per second, looping or once, advanced by the frame's dt.
#pragma once

#include <SDL3/SDL.h>

#include <vector>

namespace pinewhistle {

class SpriteAnimation {
public:
    /// No frames: the sprite shows its whole picture.
    SpriteAnimation() = default;
    /// The frames in the order shown, fps of them a second; a rate of 0 or less, an infinite
    /// one or one that is not a number holds the first frame.
    SpriteAnimation(std::vector<SDL_Rect> frames, float fps, bool loop);
    /// count frames of frameWidth × frameHeight from a sheet laid out in rows of columns frames,
    /// left to right and top to bottom from its top-left corner. No frames for a size, count or
    /// column count of 0 or less, for more than 65536 frames, or for a grid reaching past the
    /// largest int.
    static SpriteAnimation FromGrid(int frameWidth, int frameHeight, int columns, int count,
                                    float fps, bool loop);

    /// Moves on by dt seconds; a negative or infinite dt, or one that is not a number, changes
    /// nothing. A
    /// looping animation starts over after its last frame; one shown once stops on its last
    /// frame and is then finished.
    void Advance(float dt);
    /// Back to the first frame, not finished.
    void Restart();

    /// The frame shown now, 0 for the first (and for an animation without frames).
    int FrameIndex() const { return frameIndex; }
    /// The rectangle shown now; empty when there are no frames.
    SDL_Rect Frame() const;
    /// How many frames there are.
    int FrameCount() const { return static_cast<int>(frames.size()); }
    /// True once an animation shown once has passed its last frame's time; never for a
    /// looping one.
    bool IsFinished() const { return finished; }

private:
    std::vector<SDL_Rect> frames;
    float fps = 0.0f;
    bool loop = true;
    // Seconds into the current run through the frames, kept below one run's length so that a
    // long-running loop keeps its precision.
    double elapsed = 0.0;
    int frameIndex = 0;
    bool finished = false;
};

} // namespace pinewhistle
