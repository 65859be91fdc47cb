// The scrolling world example driven by real key presses: held, the right arrow flies the bird
// on, which its dot on the minimap (and the outline of the view once the camera follows) shows,
// while the bar of the controls, drawn without the camera, stays as it was.
#include "RunningProgramTest.h"

#include <X11/keysym.h>

namespace {

// The minimap in the top-right corner, and the bar of the count and the controls along the
// bottom.
constexpr Area kMinimap{588, 12, 200, 80};
constexpr Area kControls{0, 564, 800, 36};

} // namespace

class WorldExampleTest : public RunningProgramTest {
protected:
    WorldExampleTest() : RunningProgramTest(ProgramUnderX::WorldExample()) {}

    Image Capture(const Area& area) { return session.X().Capture(window, area); }
};

TEST_F(WorldExampleTest, TheRightArrowFliesTheBirdUnderTheControls)
{
    const Image minimapBefore = Capture(kMinimap);
    const Image controlsBefore = Capture(kControls);
    ASSERT_TRUE(controlsBefore.AnyLit());
    ASSERT_TRUE(Hold({XK_Right}, true));
    const bool scrolled =
        ProgramUnderX::Poll([&] { return !(Capture(kMinimap) == minimapBefore); }, kRedrawTimeout);
    ASSERT_TRUE(Hold({XK_Right}, false));
    EXPECT_TRUE(scrolled) << "the minimap never changed";
    EXPECT_TRUE(Capture(kControls) == controlsBefore);
    EXPECT_TRUE(ClosesWithStatus0());
    EXPECT_EQ(session.Program().Err(), "");
}
