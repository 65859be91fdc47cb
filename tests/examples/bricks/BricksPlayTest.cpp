// The brick-breaking game played by a script with the testing kit: the title, a level in play,
// a pause, losing every ball, the name typed with an accent at game over, the table saved and
// shown.
#include "BricksUnderTest.h"
#include "HighScores.h"

#include <pinewhistle/testing/GoogleTest.h>
#include <pinewhistle/testing/HeadlessGame.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace pw = pinewhistle;

namespace {

const pw::FrameTolerance kTolerance{.channel = 2, .share = 0.002};

// The frame is the scene's golden; BRICKS_PICTURES=folder also writes it there as
// bricks-NAME.png for the README (make screenshot).
testing::AssertionResult ShowsScene(const pw::HeadlessGame& game, const std::string& name)
{
    if (const char* folder = std::getenv("BRICKS_PICTURES")) {
        pw::FrameImage frame;
        std::string problem;
        if (!game.ReadFrame(frame, problem) ||
            !frame.SavePng(std::string(folder) + "/bricks-" + name + ".png", problem)) {
            return testing::AssertionFailure() << problem;
        }
    }
    return pw::MatchesGolden(game, PINEWHISTLE_BRICKS_GOLDENS "/" + name + ".png", kTolerance);
}

// BRICKS_ANIMATION=file writes an animated picture of the play that follows (make screenshot),
// at the game's logical size to keep it small.
constexpr int kAnimatedSteps = 150;
constexpr int kStepsPerPicture = 5;

pw::FrameImage Half(const pw::FrameImage& frame)
{
    pw::FrameImage half{frame.width / 2, frame.height / 2, {}};
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            const SDL_Color pixel = frame.Pixel(x * 2, y * 2);
            half.rgba.insert(half.rgba.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
        }
    }
    return half;
}

void AnimateIfAsked(pw::HeadlessGame& game)
{
    const char* path = std::getenv("BRICKS_ANIMATION");
    if (path == nullptr) {
        game.Step(10, kAnimatedSteps);
        return;
    }
    std::vector<pw::FrameImage> frames;
    std::string problem;
    for (int step = 0; step < kAnimatedSteps; step += kStepsPerPicture) {
        game.Step(10, kStepsPerPicture);
        pw::FrameImage frame;
        ASSERT_TRUE(game.ReadFrame(frame, problem)) << problem;
        frames.push_back(Half(frame));
    }
    EXPECT_TRUE(pw::FrameImage::SaveAnimatedPng(frames, 10 * kStepsPerPicture, path, problem))
        << problem;
}

} // namespace

TEST(BricksPlay, ThroughALevelToTheHighScoreTable)
{
    BricksUnderTest bricks;
    ASSERT_TRUE(bricks.Start());
    pw::HeadlessGame& game = bricks.game;
    // Enter at frame 5, Space launches at 10; the paddle follows the ball for a while, then the
    // mouse puts it in the far corner so that every ball is lost.
    pw::InputScript script;
    script.KeyTap(5, SDL_SCANCODE_RETURN).KeyTap(10, SDL_SCANCODE_SPACE);
    script.KeyTap(206, SDL_SCANCODE_P).KeyTap(212, SDL_SCANCODE_P);
    script.MouseMove(400, 20, 470);
    for (int frame = 401; frame < 4000; frame += 200) {
        script.KeyTap(frame, SDL_SCANCODE_SPACE);
    }
    std::string problem;
    ASSERT_TRUE(game.Play(script, problem)) << problem;

    game.Step(10, 4);
    EXPECT_TRUE(ShowsScene(game, "title"));
    game.Step(10, 200);
    EXPECT_TRUE(ShowsScene(game, "play"));
    game.Step(10, 4);
    EXPECT_TRUE(ShowsScene(game, "paused"));
    AnimateIfAsked(game);
    game.Step(10, 3800 - kAnimatedSteps - 4);
    ASSERT_TRUE(game.Play(pw::InputScript().Type(1, "Zoë").KeyTap(3, SDL_SCANCODE_RETURN), problem))
        << problem;
    game.Step(10, 2);
    EXPECT_TRUE(ShowsScene(game, "game-over"));
    game.Step(10, 4);

    HighScores table;
    ASSERT_TRUE(table.Load(bricks.Saved()).Ok());
    ASSERT_EQ(table.Entries().size(), 1u);
    EXPECT_EQ(table.Entries()[0].name, "Zoë");
    EXPECT_GT(table.Entries()[0].score, 0);
    EXPECT_TRUE(ShowsScene(game, "title-with-score"));

    // A wider window keeps the field's shape: bars left and right.
    ASSERT_TRUE(game.Play(pw::InputScript().Resize(1, 800, 480), problem)) << problem;
    game.Step(10, 3);
    EXPECT_TRUE(pw::MatchesGolden(game, PINEWHISTLE_BRICKS_GOLDENS "/letterboxed.png", kTolerance));
}

TEST(BricksPlay, AGamepadStartsSteersLaunchesAndPauses)
{
    BricksUnderTest bricks;
    ASSERT_TRUE(bricks.Start());
    pw::HeadlessGame& game = bricks.game;
    // The pad connects in frame 1. A on the title; the stick full right until frame 60, which
    // takes the paddle and the ball on it to the right wall; A launches; Start pauses.
    std::string problem;
    ASSERT_TRUE(game.Play(pw::InputScript()
                              .GamepadDown(5, 0, SDL_GAMEPAD_BUTTON_SOUTH)
                              .GamepadUp(6, 0, SDL_GAMEPAD_BUTTON_SOUTH)
                              .GamepadAxis(10, 0, SDL_GAMEPAD_AXIS_LEFTX, 32767)
                              .GamepadAxis(60, 0, SDL_GAMEPAD_AXIS_LEFTX, 0)
                              .GamepadDown(70, 0, SDL_GAMEPAD_BUTTON_SOUTH)
                              .GamepadUp(71, 0, SDL_GAMEPAD_BUTTON_SOUTH)
                              .GamepadDown(90, 0, SDL_GAMEPAD_BUTTON_START)
                              .GamepadUp(91, 0, SDL_GAMEPAD_BUTTON_START),
                          problem))
        << problem;
    game.Step(10, 100);
    EXPECT_TRUE(ShowsScene(game, "gamepad-paused"));
}
