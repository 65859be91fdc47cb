// Sprite-sheet animation: which frame shows after each step of dt, looping or once, and the
// rates and steps that must change nothing.
#include "pinewhistle/graphics/images/SpriteAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace pinewhistle;

TEST(SpriteAnimation, GridFramesRunRowByRowFromTheTopLeft)
{
    // Five frames in three columns leave the second row part full: frame 3 wraps to x = 0, y = 8
    // and frame 4 is the last.
    const SpriteAnimation animation = SpriteAnimation::FromGrid(16, 8, 3, 5, 10.0f, true);
    const std::vector<SDL_Rect> expected = {
        {0, 0, 16, 8}, {16, 0, 16, 8}, {32, 0, 16, 8}, {0, 8, 16, 8}, {16, 8, 16, 8}};
    ASSERT_EQ(animation.FrameCount(), 5);
    SpriteAnimation stepping = animation;
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        SCOPED_TRACE(frame);
        const SDL_Rect shown = stepping.Frame();
        EXPECT_TRUE(SDL_RectsEqual(&shown, &expected[frame]));
        stepping.Advance(0.1f);
    }
    // No columns or a negative count gives an animation without frames, not a division by zero or
    // a huge count.
    EXPECT_EQ(SpriteAnimation::FromGrid(16, 8, 0, 5, 10.0f, true).FrameCount(), 0);
    EXPECT_EQ(SpriteAnimation::FromGrid(16, 8, 3, -1, 10.0f, true).FrameCount(), 0);
}

TEST(SpriteAnimation, GridsPastTheLargestIntOrOfTooManyFramesHaveNone)
{
    struct Case {
        const char* what;
        int width, height, columns, count, frames;
    };
    // The first two rows reach 4096 * 2^20 = 2^32 pixels, down and then across, past the largest
    // int. With 2047 columns the right edge is 2,146,435,072, which still fits, so all frames
    // stay. The fourth grid is only 1024 x 1024 pixels and is refused for its count alone.
    const Case cases[] = {
        {"columns far past the largest int", 1 << 20, 1 << 20, 1, 4096, 0},
        {"one row reaching past it", 1 << 20, 8, 4096, 4096, 0},
        {"the last frame's column wraps back inside", 1 << 20, 8, 2047, 2047, 2047},
        {"more frames than any sheet", 1, 1, 1 << 10, 1 << 20, 0},
        {"frames of no width", 0, 8, 3, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SpriteAnimation::FromGrid(c.width, c.height, c.columns, c.count, 10.0f, true)
                      .FrameCount(),
                  c.frames);
    }
}

TEST(SpriteAnimation, ShowsTheFrameOfTheTimeElapsed)
{
    // steps and frames run in parallel, one expected index after each step; finished is checked
    // once, after the last.
    struct Case {
        const char* what;
        float fps;
        bool loop;
        std::vector<float> steps;
        std::vector<int> frames;
        bool finished;
    };
    // At 4 frames a second each frame lasts 0.25 s and steps add up. In the first row the time
    // reaches 0.1, 0.3, 0.6, 1.0 and 1.25 s: frames 0, 1, 2, then round to 0 and 1. Played once,
    // 0.99 s is still inside the last frame and 1.01 s has ended it. After an ignored infinite
    // step, 0.3 + 0.25 s shows frame 2.
    const Case cases[] = {
        {"a loop at 4 frames a second",
         4.0f,
         true,
         {0.1f, 0.2f, 0.3f, 0.4f, 0.25f},
         {0, 1, 2, 0, 1},
         false},
        {"a step across several frames", 4.0f, true, {0.76f}, {3}, false},
        {"a loop over many runs", 4.0f, true, {100.0f, 0.26f}, {0, 1}, false},
        {"once: stops on the last frame",
         4.0f,
         false,
         {0.5f, 0.49f, 0.02f, 5.0f},
         {2, 3, 3, 3},
         true},
        {"once, not yet at the end", 4.0f, false, {0.99f}, {3}, false},
        {"a zero step", 4.0f, true, {0.0f, 0.0f}, {0, 0}, false},
        {"a negative step changes nothing", 4.0f, true, {0.3f, -0.2f}, {1, 1}, false},
        {"a step that is not a number", 4.0f, true, {0.3f, NAN}, {1, 1}, false},
        {"rate 0 holds the first frame", 0.0f, true, {10.0f}, {0}, false},
        {"a negative rate holds the first frame", -5.0f, false, {10.0f}, {0}, false},
        {"an infinite step changes nothing", 4.0f, true, {0.3f, INFINITY, 0.25f}, {1, 1, 2}, false},
        {"an infinite step, once", 4.0f, false, {0.3f, INFINITY}, {1, 1}, false},
        {"an infinite rate holds the first frame", INFINITY, true, {0.3f, 1.0f}, {0, 0}, false},
        {"a rate that is not a number", NAN, true, {0.3f}, {0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteAnimation animation = SpriteAnimation::FromGrid(8, 8, 4, 4, c.fps, c.loop);
        for (std::size_t step = 0; step < c.steps.size(); ++step) {
            animation.Advance(c.steps[step]);
            EXPECT_EQ(animation.FrameIndex(), c.frames[step]) << "after step " << step;
        }
        EXPECT_EQ(animation.IsFinished(), c.finished);
    }
}

TEST(SpriteAnimation, RestartShowsTheFirstFrameAgain)
{
    SpriteAnimation animation = SpriteAnimation::FromGrid(8, 8, 2, 2, 10.0f, false);
    // Two frames at 10 a second end after 0.2 s, so this step runs well past the end.
    animation.Advance(1.0f);
    ASSERT_TRUE(animation.IsFinished());
    animation.Restart();
    EXPECT_FALSE(animation.IsFinished());
    EXPECT_EQ(animation.FrameIndex(), 0);
    // Time counts from zero again: 0.15 s falls in the second frame, which spans 0.1 to 0.2 s.
    animation.Advance(0.15f);
    EXPECT_EQ(animation.FrameIndex(), 1);
}

TEST(SpriteAnimation, WithoutFramesShowsNothingAndNeverEnds)
{
    // Default-built, so there is no frame to index or divide by: advancing must be harmless and
    // Frame must answer with an empty rectangle.
    SpriteAnimation animation;
    animation.Advance(1.0f);
    EXPECT_EQ(animation.FrameCount(), 0);
    EXPECT_EQ(animation.Frame().w, 0);
    EXPECT_FALSE(animation.IsFinished());
}
