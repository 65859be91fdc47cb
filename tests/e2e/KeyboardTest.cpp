// Real key presses through the X server: only left Ctrl + left Alt + B, all three held, switch
// the frames-per-second overlay, and they flip it once in every frame they are held.
#include "RunningProgramTest.h"

#include <X11/keysym.h>

#include <vector>

namespace {

struct Chord {
    const char* name;
    std::vector<KeySymbol> keys;
};

} // namespace

class KeyboardTest : public RunningProgramTest {
protected:
    // Frames enough for held keys to reach the program's event pump and then its switch.
    static constexpr int kFramesHeld = 8;
};

TEST_F(KeyboardTest, TwoOfTheThreeSwitchKeysNeverSwitchTheOverlay)
{
    const Chord chords[] = {
        {"left Ctrl + left Alt", {XK_Control_L, XK_Alt_L}},
        {"left Ctrl + B", {XK_Control_L, XK_b}},
        {"left Alt + B", {XK_Alt_L, XK_b}},
        {"right Ctrl + right Alt + B", {XK_Control_R, XK_Alt_R, XK_b}},
    };
    for (const Chord& chord : chords) {
        SCOPED_TRACE(chord.name);
        ASSERT_TRUE(Hold(chord.keys, true));
        for (int frame = 0; frame < kFramesHeld; ++frame) {
            ASSERT_TRUE(Redrawn());
            EXPECT_TRUE(session.OverlayShown(window)) << "while held, frame " << frame;
        }
        ASSERT_TRUE(Hold(chord.keys, false));
        ASSERT_TRUE(Redrawn());
        EXPECT_TRUE(session.OverlayShown(window)) << "after release";
    }
}

TEST_F(KeyboardTest, LeftCtrlLeftAltAndBFlipTheOverlayEveryFrameWhileHeld)
{
    const std::vector<KeySymbol> keys{XK_Control_L, XK_Alt_L, XK_b};
    ASSERT_TRUE(Hold(keys, true));
    // Flipping in every frame, presented frames alternate between with and without the figure.
    EXPECT_TRUE(ProgramUnderX::Poll([&] { return !session.OverlayShown(window); }, kRedrawTimeout))
        << "never seen without the figure while the keys were held";
    EXPECT_TRUE(ProgramUnderX::Poll([&] { return session.OverlayShown(window); }, kRedrawTimeout))
        << "never seen with the figure again while the keys were held";
    ASSERT_TRUE(Hold(keys, false));

    // Which state the last held frame left is chance; that it then stays put is not. Two frames
    // on, the release has certainly been pumped and seen by the switch; a third leaves margin.
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(Redrawn());
    }
    const bool shown = session.OverlayShown(window);
    for (int frame = 0; frame < kFramesHeld; ++frame) {
        ASSERT_TRUE(Redrawn());
        EXPECT_EQ(session.OverlayShown(window), shown) << "frame " << frame << " after release";
    }
    EXPECT_TRUE(session.X().Capture(window, ProgramUnderX::kCaptionArea).AnyLit())
        << "the caption is drawn whatever the overlay does";
}
