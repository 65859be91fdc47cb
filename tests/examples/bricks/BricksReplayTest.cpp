// A play-through recorded from the game in a real window (BRICKS_RECORD=session.replay, the
// way a player would send one with a bug report): Enter, the ball launched, a pause and back,
// the paddle steered by the arrows and by the mouse, three balls lost, a stray space typed at
// game over and erased, "Zoë" typed, Enter. Replayed with its own frame times, it ends as it did.
#include "BricksGame.h"
#include "BricksShutdownGuard.h"
#include "HighScores.h"
#include "TempDirectory.h"

#include <pinewhistle/testing/GoogleTest.h>
#include <pinewhistle/testing/HeadlessGame.h>
#include <pinewhistle/testing/Replay.h>

#include <SDL3/SDL_hints.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw = pinewhistle;

TEST(BricksReplay, ARecordedSessionEndsWithItsScoreInTheTable)
{
    TempDirectory dir;
    const std::string scores = (dir.Path() / "scores.txt").string();
    SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
    pw::HeadlessGame game;
    const BricksShutdownGuard assets;
    ASSERT_TRUE(
        game.Start(BricksSettings({.scoresPath = scores, .assets = PINEWHISTLE_BRICKS_ASSETS})));
    pw::Replay session;
    std::string problem;
    ASSERT_TRUE(pw::Replay::Load(PINEWHISTLE_BRICKS_REPLAYS "/session.replay", session, problem))
        << problem;
    ASSERT_TRUE(game.RunReplay(session, problem)) << problem;

    HighScores table;
    ASSERT_TRUE(table.Load(scores, problem)) << problem;
    EXPECT_EQ(table.Entries(), (std::vector<ScoreEntry>{{"Zoë", 30}}));
    EXPECT_TRUE(pw::MatchesGolden(game, PINEWHISTLE_BRICKS_GOLDENS "/replay-end.png",
                                  {.channel = 2, .share = 0.002}));
}
