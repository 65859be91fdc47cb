// The scenes example driven by real key presses: each press of Space switches to the other
// scene, a held Space switches once, a name typed through the X server reaches the game as UTF-8,
// and the window's close button ends the game with status 0.
#include "RunningProgramTest.h"

#include <X11/keysym.h>

#include <string>
#include <vector>

namespace {

constexpr Rgb kSceneOneBlue{40, 90, 200};
constexpr Rgb kSceneTwoRed{200, 60, 40};
// A corner of the panel, away from the scene's name centred on it.
constexpr int kPanelCornerX = 4;
constexpr int kPanelCornerY = 4;

} // namespace

class ScenesExampleTest : public RunningProgramTest {
protected:
    ScenesExampleTest() : RunningProgramTest(ProgramUnderX::ScenesExample()) {}

    // Two frames on, a key event has been pumped and the switch it asked for made; a third
    // leaves margin.
    static constexpr int kFramesToLand = 3;
    static constexpr int kFramesHeld = 10;

    Image Panel() { return session.X().Capture(window, ProgramUnderX::kScenesPanelArea); }
    Rgb PanelColour() { return Panel().At(kPanelCornerX, kPanelCornerY); }
};

TEST_F(ScenesExampleTest, EachSpacePressSwitchesTheSceneOnceHoweverLongItIsHeld)
{
    ASSERT_TRUE(Redrawn());
    const Image sceneOne = Panel();
    ASSERT_FALSE(sceneOne.Empty());
    EXPECT_EQ(sceneOne.At(kPanelCornerX, kPanelCornerY), kSceneOneBlue);
    EXPECT_TRUE(sceneOne.AnyLit()) << "the scene's name is drawn on its panel";

    ASSERT_TRUE(Hold({XK_space}, true));
    ASSERT_TRUE(RedrawnFor(kFramesToLand));
    const Image sceneTwo = Panel();
    EXPECT_EQ(sceneTwo.At(kPanelCornerX, kPanelCornerY), kSceneTwoRed) << "after the first press";
    EXPECT_FALSE(sceneTwo == sceneOne) << "both scenes draw their own name";
    // Each frame that sees Space still down and switched again would show the other scene.
    for (int frame = 0; frame < kFramesHeld; ++frame) {
        ASSERT_TRUE(Redrawn());
        EXPECT_EQ(PanelColour(), kSceneTwoRed) << "frame " << frame << " with Space held";
    }
    ASSERT_TRUE(Hold({XK_space}, false));
    ASSERT_TRUE(RedrawnFor(kFramesToLand));
    EXPECT_TRUE(Panel() == sceneTwo) << "after the first release";

    ASSERT_TRUE(Hold({XK_space}, true));
    ASSERT_TRUE(RedrawnFor(kFramesToLand));
    EXPECT_TRUE(Panel() == sceneOne) << "after the second press";
    ASSERT_TRUE(Hold({XK_space}, false));
    ASSERT_TRUE(RedrawnFor(kFramesToLand));
    EXPECT_TRUE(Panel() == sceneOne) << "after the second release";
}

TEST_F(ScenesExampleTest, TypedTextReachesTheGameAsUtf8)
{
    struct Typed {
        const char* name;
        std::vector<KeySymbol> keys; // typed between two presses of Enter
        std::string confirmed;       // the line the game writes on the second Enter: the name
                                     // goes on from where the row before left it
    };
    const Typed cases[] = {
        {"ASCII letters and a space", {XK_a, XK_b, XK_space, XK_c}, "Name: ab c\n"},
        // No key of the server's US layout carries it: the keysym is given to a free key.
        {"a letter with an accent",
         {XK_eacute, XK_a},
         "Name: ab c\xC3\xA9"
         "a\n"},
        {"Backspace takes the whole accented letter",
         {XK_z, XK_eacute, XK_BackSpace, XK_y},
         "Name: ab c\xC3\xA9"
         "azy\n"},
    };
    std::string expected;
    for (const Typed& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<KeySymbol> keys{XK_Return};
        keys.insert(keys.end(), row.keys.begin(), row.keys.end());
        keys.push_back(XK_Return);
        // Each key held for a few frames: the game sees Enter and Backspace as held keys.
        for (const KeySymbol key : keys) {
            ASSERT_TRUE(session.X().BindKey(key)) << "keysym 0x" << std::hex << key;
            ASSERT_TRUE(Hold({key}, true));
            ASSERT_TRUE(RedrawnFor(kFramesToLand));
            ASSERT_TRUE(Hold({key}, false));
            ASSERT_TRUE(RedrawnFor(kFramesToLand));
        }
        expected += row.confirmed;
    }
    EXPECT_EQ(PanelColour(), kSceneOneBlue) << "a Space typed into the name switches nothing";
    ASSERT_TRUE(ClosesWithStatus0());
    const std::string& out = session.Program().Out();
    EXPECT_NE(out.find(expected), std::string::npos) << out;
}

TEST_F(ScenesExampleTest, EndsWithStatus0OnACloseRequest)
{
    ASSERT_TRUE(Redrawn());
    EXPECT_TRUE(ClosesWithStatus0());
    EXPECT_EQ(session.Program().Err(), "");
}
