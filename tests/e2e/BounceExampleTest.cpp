// The bounce example driven by real key presses: a hundred balls at the start, each press of
// Space a hundred more (and no more once it is up), the count written along the bottom, and the
// window's close button ends the game with status 0.
#include "RunningProgramTest.h"

#include <X11/keysym.h>

namespace {

// Where the balls fly, below the frames-per-second figure.
constexpr Area kPlayfield{0, 30, 800, 536};

int LitPixels(const Image& image)
{
    return image.Width() * image.Height() - image.Count(kBlack);
}

} // namespace

class BounceExampleTest : public RunningProgramTest {
protected:
    BounceExampleTest() : RunningProgramTest(ProgramUnderX::BounceExample()) {}

    // Two frames on, a key event has been pumped; a third leaves margin.
    static constexpr int kFramesToLand = 3;

    Image Caption() { return session.X().Capture(window, ProgramUnderX::kBounceCaptionArea); }
    int BallPixels() { return LitPixels(session.X().Capture(window, kPlayfield)); }
};

TEST_F(BounceExampleTest, EachSpacePressAddsBallsAndTheCountShowsIt)
{
    ASSERT_TRUE(Redrawn());
    const Image captionBefore = Caption();
    ASSERT_TRUE(captionBefore.AnyLit()) << "the count is written";
    const int before = BallPixels();
    // A hundred balls 32 px across, overlapping here and there.
    EXPECT_GT(before, 40000);

    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(Hold({XK_space}, true));
        ASSERT_TRUE(RedrawnFor(kFramesToLand));
        ASSERT_TRUE(Hold({XK_space}, false));
        ASSERT_TRUE(RedrawnFor(kFramesToLand));
    }
    const Image captionAfter = Caption();
    EXPECT_FALSE(captionAfter == captionBefore) << "the count changed";
    EXPECT_GT(BallPixels(), before * 3 / 2) << "three hundred balls cover more";
    // A press is one frame's: with Space up, no frame adds balls.
    ASSERT_TRUE(RedrawnFor(kFramesToLand));
    EXPECT_TRUE(Caption() == captionAfter) << "the count stays once Space is up";
}

TEST_F(BounceExampleTest, EndsWithStatus0OnACloseRequest)
{
    ASSERT_TRUE(Redrawn());
    EXPECT_TRUE(ClosesWithStatus0());
    EXPECT_EQ(session.Program().Err(), "");
}
