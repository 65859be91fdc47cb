// The program's window as the X server and a window manager see it.
#include "RunningProgramTest.h"

using WindowTest = RunningProgramTest;

TEST_F(WindowTest, IsTheOneResizable800By600TopLevelWindowTitledPinewhistle)
{
    EXPECT_EQ(session.X().TopLevelWindowsNamed(ProgramUnderX::kTitle).size(), 1u);
    const std::optional<XConnection::Geometry> geometry = session.X().GeometryOf(window);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, 800);
    EXPECT_EQ(geometry->height, 600);
    EXPECT_TRUE(geometry->viewable);
    EXPECT_TRUE(session.X().TakesDeleteRequests(window));

    // A fixed-size window pins its minimum and maximum to its size; a resizable one lets a
    // window manager offer other sizes, larger and smaller.
    const std::optional<XConnection::SizeLimits> limits = session.X().NormalHints(window);
    ASSERT_TRUE(limits) << "the program sets WM_NORMAL_HINTS";
    // The largest size is no larger than a texture the renderer can hold.
    ASSERT_TRUE(limits->maximum) << "the program limits its window's size";
    EXPECT_GT(limits->maximum->width, 800);
    EXPECT_GT(limits->maximum->height, 600);
    EXPECT_LE(limits->maximum->width, 16384);
    EXPECT_LE(limits->maximum->height, 16384);
    if (limits->minimum) {
        EXPECT_LT(limits->minimum->width, 800);
        EXPECT_LT(limits->minimum->height, 600);
    }
}

TEST_F(WindowTest, KeepsRunningAndDrawingTheWholeWindowAfterAResize)
{
    session.X().Resize(window, 1024, 768);
    const std::optional<XConnection::Geometry> geometry = session.X().GeometryOf(window);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->width, 1024);
    EXPECT_EQ(geometry->height, 768);

    // The grown strip to the right and below the old size must be drawn too.
    for (const Area& spot : {ProgramUnderX::kBlackSpot, Area{1010, 300, 8, 8}, Area{400, 755, 8, 8},
                             Area{1010, 755, 8, 8}}) {
        SCOPED_TRACE(::testing::Message() << "marked spot at (" << spot.x << ", " << spot.y << ")");
        EXPECT_TRUE(session.WaitForRedraw(window, spot, kRedrawTimeout));
    }
    const Image picture = session.X().Capture(window);
    ASSERT_EQ(picture.Width(), 1024);
    EXPECT_TRUE(picture.AnyLit(ProgramUnderX::kOverlayArea));
    EXPECT_TRUE(picture.AnyLit(ProgramUnderX::kCaptionArea));
    EXPECT_TRUE(session.Program().Running());
}

TEST_F(WindowTest, SurvivesAResizeFarPastItsLargestSize)
{
    // As `xdotool windowsize` does: no window manager holds the request to the size hints.
    session.X().Resize(window, 32767, 32767);
    // The program puts the window back once it takes the resize in; on a busy machine a frame
    // drawn before that can come first, so the size is awaited rather than read once.
    std::optional<XConnection::Geometry> geometry;
    ProgramUnderX::Poll(
        [&] {
            geometry = session.X().GeometryOf(window);
            return !geometry || (geometry->width <= 16384 && geometry->height <= 16384);
        },
        kRedrawTimeout);
    ASSERT_TRUE(geometry);
    EXPECT_LE(geometry->width, 16384);
    EXPECT_LE(geometry->height, 16384);
    // And it goes on drawing at the size it was put back to.
    EXPECT_TRUE(session.WaitForRedraw(window, ProgramUnderX::kBlackSpot, kRedrawTimeout));
    EXPECT_TRUE(session.Program().Running());
}
