// The platformer example played by scripts with the testing kit: the runner stands on the map's
// solid tiles, runs, jumps and lands, climbs onto a ledge and takes the coins of the map's
// pickups layer there, pushes the crate along the floor, and starts over after falling into the
// pit; the camera follows it; each scene matched with its golden frame (the map drawn through the
// camera, the coins, the crate, the moving platform, the dust of a landing, the count).
#include "PlatformerGame.h"
#include "PlatformerScene.h"

#include <pinewhistle/scenes/SceneManager.h>
#include <pinewhistle/testing/GoogleTest.h>
#include <pinewhistle/testing/HeadlessGame.h>

#include <gtest/gtest.h>

#include <string>

namespace pw = pinewhistle;

namespace {

const pw::FrameTolerance kTolerance{.channel = 2, .share = 0.002};
constexpr Uint32 kFrameMs = 10;
// The floor's top, in map pixels: the ground layer's row 10.
constexpr float kFloor = 160.0f;

const PlatformerScene& Scene()
{
    return dynamic_cast<const PlatformerScene&>(*pw::SceneManager::GetCurrentScene());
}

const Runner& Hero()
{
    return Scene().GetRunner();
}

testing::AssertionResult Shows(const pw::HeadlessGame& game, const std::string& name)
{
    return pw::MatchesGolden(game, PINEWHISTLE_PLATFORMER_GOLDENS "/" + name + ".png", kTolerance);
}

class PlatformerPlay : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start(PlatformerSettings({.assets = PINEWHISTLE_PLATFORMER_ASSETS})));
        game.Step(kFrameMs, 5);
    }

    // Plays the script over the frames given.
    void Play(const pw::InputScript& script, int frames)
    {
        std::string problem;
        ASSERT_TRUE(game.Play(script, problem)) << problem;
        game.Step(kFrameMs, frames);
    }

    pw::HeadlessGame game;
};

} // namespace

TEST_F(PlatformerPlay, TheRunnerRunsJumpsAndLandsOnTheMapsFloor)
{
    EXPECT_TRUE(Hero().OnFloor());
    EXPECT_FLOAT_EQ(Hero().Feet().y, kFloor);
    EXPECT_EQ(Scene().CoinCount(), 7);
    EXPECT_TRUE(Shows(game, "start"));

    const float startX = Hero().Feet().x;
    Play(pw::InputScript().KeyDown(0, SDL_SCANCODE_RIGHT).KeyUp(50, SDL_SCANCODE_RIGHT), 51);
    EXPECT_NEAR(Hero().Feet().x - startX, 55.0f, 2.0f);
    EXPECT_TRUE(Hero().OnFloor());

    const int landings = Scene().Landings();
    Play(pw::InputScript().KeyTap(0, SDL_SCANCODE_SPACE), 20);
    EXPECT_FALSE(Hero().OnFloor());
    EXPECT_LT(Hero().Feet().y, kFloor - 40.0f);
    ASSERT_TRUE(pw::StepUntil(
        game, [] { return Hero().OnFloor(); }, 100, kFrameMs));
    EXPECT_EQ(Scene().Landings(), landings + 1);
    EXPECT_FLOAT_EQ(Hero().Feet().y, kFloor);
}

TEST_F(PlatformerPlay, AJumpOntoTheLedgeTakesItsCoins)
{
    // Run to under the ledge's near end, jump while running, run along it.
    Play(pw::InputScript()
             .KeyDown(0, SDL_SCANCODE_RIGHT)
             .KeyTap(45, SDL_SCANCODE_SPACE)
             .KeyUp(120, SDL_SCANCODE_RIGHT),
         130);
    EXPECT_TRUE(Hero().OnFloor());
    EXPECT_FLOAT_EQ(Hero().Feet().y, 112.0f) << "on the ledge, a row 7 brick's top";
    EXPECT_EQ(Scene().CoinsTaken(), 2);
    EXPECT_TRUE(Shows(game, "on-the-ledge"));
}

TEST_F(PlatformerPlay, TheCameraFollowsTheRunnerToThePitAndAFallStartsItOver)
{
    const float cameraAtStart = Scene().GetCamera().GetPosition().x;
    // Along the floor to the pit's edge, pushing the crate ahead: the camera has come along, the
    // runner in its view; the crate has gone ahead of the runner.
    Play(pw::InputScript().KeyDown(0, SDL_SCANCODE_RIGHT).KeyUp(310, SDL_SCANCODE_RIGHT), 250);
    const float camera = Scene().GetCamera().GetPosition().x;
    EXPECT_GT(camera, cameraAtStart + 60.0f);
    EXPECT_LT(Hero().Feet().x - camera, PlatformerScene::kView.x / 2.0f);
    EXPECT_GT(Scene().GetCrate().x, PlatformerScene::kCrateStart.x + 60.0f);
    EXPECT_TRUE(Shows(game, "at-the-pit"));
    // On into it, and back at the start.
    ASSERT_TRUE(pw::StepUntil(
        game, [] { return Hero().Feet().x == PlatformerScene::kStart.x; }, 100, kFrameMs));
    ASSERT_TRUE(pw::StepUntil(
        game, [] { return Hero().OnFloor(); }, 20, kFrameMs));
    EXPECT_FLOAT_EQ(Hero().Feet().y, kFloor);
}
