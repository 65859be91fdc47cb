// The scrolling world example played by scripts with the testing kit: the camera following the
// bird through its dead zone, kept inside the world at its edges, shaken by a gem found; keys
// and a gamepad fly it; each scene matched with its golden frame (the parallax layers and the
// minimap drawn through render targets, the seeded particles of the trail and the sparks, the
// text on top).
#include "WorldGame.h"
#include "WorldScene.h"

#include <pinewhistle/scenes/SceneManager.h>
#include <pinewhistle/testing/GoogleTest.h>
#include <pinewhistle/testing/HeadlessGame.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace pw = pinewhistle;

namespace {

const pw::FrameTolerance kTolerance{.channel = 2, .share = 0.002};
constexpr Uint32 kFrameMs = 10;

const WorldScene& Scene()
{
    return dynamic_cast<const WorldScene&>(*pw::SceneManager::GetCurrentScene());
}

// The frame is the scene's golden; WORLD_PICTURES=folder also writes it there as
// world-NAME.png for the guide (make screenshot).
testing::AssertionResult Shows(const pw::HeadlessGame& game, const std::string& name)
{
    if (const char* folder = std::getenv("WORLD_PICTURES")) {
        pw::FrameImage frame;
        std::string problem;
        if (!game.ReadFrame(frame, problem) ||
            !frame.SavePng(std::string(folder) + "/world-" + name + ".png", problem)) {
            return testing::AssertionFailure() << problem;
        }
    }
    return pw::MatchesGolden(game, PINEWHISTLE_WORLD_GOLDENS "/" + name + ".png", kTolerance);
}

class WorldPlay : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start(WorldSettings({.assets = PINEWHISTLE_WORLD_ASSETS})));
    }

    void Play(const pw::InputScript& script)
    {
        std::string problem;
        ASSERT_TRUE(game.Play(script, problem)) << problem;
    }

    pw::HeadlessGame game;
};

} // namespace

TEST_F(WorldPlay, TheCameraFollowsTheBirdPastItsDeadZone)
{
    game.Step(kFrameMs, 2);
    EXPECT_TRUE(Shows(game, "start"));
    const SDL_FPoint cameraAtStart = Scene().GetCamera().GetPosition();

    // A short hop stays inside the dead zone: the camera does not move.
    Play(pw::InputScript().KeyDown(0, SDL_SCANCODE_RIGHT).KeyUp(20, SDL_SCANCODE_RIGHT));
    game.Step(kFrameMs, 40);
    EXPECT_EQ(Scene().GetCamera().GetPosition().x, cameraAtStart.x);

    // Three seconds to the right: the camera has come along, the bird ahead of it by at least
    // the dead zone's half-width and a little lag, never out of the view.
    Play(pw::InputScript().KeyDown(0, SDL_SCANCODE_RIGHT).KeyUp(300, SDL_SCANCODE_RIGHT));
    game.Step(kFrameMs, 300);
    const float ahead = Scene().GetPlayer().x - Scene().GetCamera().GetPosition().x;
    EXPECT_GT(ahead, 90.0f);
    EXPECT_LT(ahead, 250.0f);
    EXPECT_GT(Scene().GetCamera().GetPosition().x, cameraAtStart.x + 900.0f);
    // Its trail of puffs behind it.
    EXPECT_TRUE(Shows(game, "flying"));
    // Once the bird rests, the camera closes on the dead zone's edge.
    game.Step(kFrameMs, 200);
    EXPECT_NEAR(Scene().GetPlayer().x - Scene().GetCamera().GetPosition().x, 90.0f, 1.0f);
    EXPECT_TRUE(Shows(game, "flown-right"));
}

TEST_F(WorldPlay, TheViewStaysInsideTheWorldAtItsEdges)
{
    // Up and left into the world's top-left corner, then from there down to the ground: the
    // view's world rectangle touches the world's left edge and its top, then its bottom.
    struct Case {
        const char* name;
        std::vector<SDL_Scancode> keys;
        bool top;
    };
    const Case cases[] = {
        {"up and left", {SDL_SCANCODE_A, SDL_SCANCODE_W}, true},
        {"down", {SDL_SCANCODE_DOWN}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pw::InputScript script;
        for (const SDL_Scancode key : c.keys) {
            script.KeyDown(0, key).KeyUp(400, key);
        }
        Play(script);
        game.Step(kFrameMs, 500);
        const SDL_FRect seen = Scene().GetCamera().VisibleWorld(
            {0.0f, 0.0f, WorldScene::kView.x, WorldScene::kView.y});
        EXPECT_NEAR(seen.x, World::kBounds.x, 0.01f);
        if (c.top) {
            EXPECT_NEAR(seen.y, World::kBounds.y, 0.01f);
        } else {
            EXPECT_NEAR(seen.y + seen.h, World::kBounds.y + World::kBounds.h, 0.01f);
        }
    }
    EXPECT_TRUE(Shows(game, "bottom-left"));
}

TEST_F(WorldPlay, AGemFoundShakesTheViewForAMoment)
{
    // A gem lies just below where the bird starts.
    Play(pw::InputScript().KeyDown(0, SDL_SCANCODE_S).KeyUp(12, SDL_SCANCODE_S));
    ASSERT_TRUE(pw::StepUntil(
        game, [] { return Scene().GemsFound() == 1; }, 12, kFrameMs));
    game.Step(kFrameMs, 15);
    SDL_FPoint shake = Scene().GetCamera().GetShakeOffset();
    EXPECT_GT(std::hypot(shake.x, shake.y), 0.5f);
    EXPECT_TRUE(Shows(game, "gem-found"));
    game.Step(kFrameMs, 30);
    shake = Scene().GetCamera().GetShakeOffset();
    EXPECT_EQ(std::hypot(shake.x, shake.y), 0.0f);
}

TEST_F(WorldPlay, AGamepadFliesTheBird)
{
    // The pad connects in frame 1; its stick to the right, then its D-pad up.
    Play(pw::InputScript()
             .GamepadAxis(5, 0, SDL_GAMEPAD_AXIS_LEFTX, 32767)
             .GamepadAxis(105, 0, SDL_GAMEPAD_AXIS_LEFTX, 0)
             .GamepadDown(110, 0, SDL_GAMEPAD_BUTTON_DPAD_UP)
             .GamepadUp(160, 0, SDL_GAMEPAD_BUTTON_DPAD_UP));
    game.Step(kFrameMs, 170);
    const SDL_FPoint player = Scene().GetPlayer();
    EXPECT_NEAR(player.x, WorldScene::kStart.x + 360.0f, 8.0f);
    EXPECT_NEAR(player.y, WorldScene::kStart.y - 180.0f, 8.0f);
}
