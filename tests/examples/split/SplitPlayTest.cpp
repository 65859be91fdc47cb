// The split-screen example played by scripts with the testing kit: two players on one keyboard
// or two gamepads, each followed by the camera of their own view; each view clipped to its half
// of the window (the divider between them never drawn over), both showing the shared arena;
// matched with golden frames.
#include "SplitGame.h"
#include "SplitScene.h"

#include <pinewhistle/scenes/SceneManager.h>
#include <pinewhistle/testing/GoogleTest.h>
#include <pinewhistle/testing/HeadlessGame.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace pw = pinewhistle;

namespace {

const pw::FrameTolerance kTolerance{.channel = 2, .share = 0.002};
constexpr Uint32 kFrameMs = 10;

const SplitScene& Scene()
{
    return dynamic_cast<const SplitScene&>(*pw::SceneManager::GetCurrentScene());
}

// The frame is the scene's golden; SPLIT_PICTURES=folder also writes it there as
// split-NAME.png for the guide (make screenshot).
testing::AssertionResult Shows(const pw::HeadlessGame& game, const std::string& name)
{
    if (const char* folder = std::getenv("SPLIT_PICTURES")) {
        pw::FrameImage frame;
        std::string problem;
        if (!game.ReadFrame(frame, problem) ||
            !frame.SavePng(std::string(folder) + "/split-" + name + ".png", problem)) {
            return testing::AssertionFailure() << problem;
        }
    }
    return pw::MatchesGolden(game, PINEWHISTLE_SPLIT_GOLDENS "/" + name + ".png", kTolerance);
}

// Pixels of the divider's columns, which only the frame's clear colour paints, in another
// colour: a view drew past its edge.
int DrawnOverTheDivider(const pw::HeadlessGame& game)
{
    pw::FrameImage frame;
    std::string problem;
    EXPECT_TRUE(game.ReadFrame(frame, problem)) << problem;
    int over = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = SplitScene::kLeftView.w; x < SplitScene::kRightView.x; ++x) {
            const SDL_Color pixel = frame.Pixel(x, y);
            const SDL_Color divider = SplitScene::kDivider;
            over += pixel.r != divider.r || pixel.g != divider.g || pixel.b != divider.b ? 1 : 0;
        }
    }
    return over;
}

class SplitPlay : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start(SplitSettings({.assets = PINEWHISTLE_SPLIT_ASSETS})));
    }

    void Play(const pw::InputScript& script)
    {
        std::string problem;
        ASSERT_TRUE(game.Play(script, problem)) << problem;
    }

    pw::HeadlessGame game;
};

} // namespace

TEST_F(SplitPlay, EachPlayerIsFollowedByTheCameraOfTheirOwnView)
{
    game.Step(kFrameMs, 2);
    // Side by side at the start: each sees the other in their view.
    EXPECT_TRUE(Shows(game, "start"));
    const SDL_FPoint yellowCamera = Scene().GetPlayer(0).GetCamera().GetPosition();
    const SDL_FPoint blueCamera = Scene().GetPlayer(1).GetCamera().GetPosition();

    // Yellow flies left by A, Blue down by the down arrow, for two seconds.
    Play(pw::InputScript()
             .KeyDown(0, SDL_SCANCODE_A)
             .KeyUp(200, SDL_SCANCODE_A)
             .KeyDown(0, SDL_SCANCODE_DOWN)
             .KeyUp(200, SDL_SCANCODE_DOWN));
    game.Step(kFrameMs, 260);
    const SDL_FPoint yellowNow = Scene().GetPlayer(0).GetCamera().GetPosition();
    const SDL_FPoint blueNow = Scene().GetPlayer(1).GetCamera().GetPosition();
    EXPECT_LT(yellowNow.x, yellowCamera.x - 400.0f);
    EXPECT_EQ(yellowNow.y, yellowCamera.y);
    EXPECT_EQ(blueNow.x, blueCamera.x);
    EXPECT_GT(blueNow.y, blueCamera.y + 400.0f);
    EXPECT_TRUE(Shows(game, "apart"));
}

TEST_F(SplitPlay, TwoGamepadsSteerOnePlayerEach)
{
    // Both pads connect in frame 1: the first is Yellow's, the second Blue's.
    Play(pw::InputScript()
             .GamepadAxis(5, 0, SDL_GAMEPAD_AXIS_LEFTY, -32768)
             .GamepadAxis(105, 0, SDL_GAMEPAD_AXIS_LEFTY, 0)
             .GamepadDown(5, 1, SDL_GAMEPAD_BUTTON_DPAD_RIGHT)
             .GamepadUp(105, 1, SDL_GAMEPAD_BUTTON_DPAD_RIGHT));
    game.Step(kFrameMs, 110);
    const SDL_FPoint yellow = Scene().GetPlayer(0).GetPosition();
    const SDL_FPoint blue = Scene().GetPlayer(1).GetPosition();
    EXPECT_NEAR(yellow.x, 1120.0f, 0.01f);
    EXPECT_NEAR(yellow.y, 900.0f - 320.0f, 4.0f);
    EXPECT_NEAR(blue.x, 1280.0f + 320.0f, 4.0f);
    EXPECT_NEAR(blue.y, 900.0f, 0.01f);
}

TEST_F(SplitPlay, NeitherViewDrawsPastItsEdge)
{
    // Each bird and the world round it at the edge its view shares with the other, and then at
    // the arena's far corners, where the cameras stop and the birds fly on to the views' edges.
    struct Case {
        const char* name;
        pw::InputScript script;
        int frames;
    };
    const Case cases[] = {
        {"at the start", {}, 2},
        {"Yellow right, Blue left, past each other",
         pw::InputScript()
             .KeyDown(0, SDL_SCANCODE_D)
             .KeyUp(60, SDL_SCANCODE_D)
             .KeyDown(0, SDL_SCANCODE_LEFT)
             .KeyUp(60, SDL_SCANCODE_LEFT),
         60},
        {"in the arena's right and left corners",
         pw::InputScript()
             .KeyDown(0, SDL_SCANCODE_D)
             .KeyDown(0, SDL_SCANCODE_S)
             .KeyUp(500, SDL_SCANCODE_D)
             .KeyUp(500, SDL_SCANCODE_S)
             .KeyDown(0, SDL_SCANCODE_LEFT)
             .KeyDown(0, SDL_SCANCODE_UP)
             .KeyUp(500, SDL_SCANCODE_LEFT)
             .KeyUp(500, SDL_SCANCODE_UP),
         520},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.script);
        game.Step(kFrameMs, c.frames);
        EXPECT_EQ(DrawnOverTheDivider(game), 0);
    }
    EXPECT_TRUE(Shows(game, "corners"));
}
