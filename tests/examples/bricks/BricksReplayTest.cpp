// A play-through recorded from the game in a real window (BRICKS_RECORD=session.replay, the
// way a player would send one with a bug report): Enter, the ball launched, a pause and back,
// the paddle steered by the arrows and by the mouse, three balls lost, a stray space typed at
// game over and erased, "Zoë" typed, Enter. Replayed with its own frame times, it ends as it did.
#include "BricksUnderTest.h"
#include "HighScores.h"

#include <pinewhistle/testing/GoogleTest.h>
#include <pinewhistle/testing/HeadlessGame.h>
#include <pinewhistle/testing/Replay.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw = pinewhistle;

TEST(BricksReplay, ARecordedSessionEndsWithItsScoreInTheTable)
{
    BricksUnderTest bricks;
    ASSERT_TRUE(bricks.Start());
    pw::HeadlessGame& game = bricks.game;
    pw::Replay session;
    std::string problem;
    ASSERT_TRUE(pw::Replay::Load(PINEWHISTLE_BRICKS_REPLAYS "/session.replay", session, problem))
        << problem;
    ASSERT_TRUE(game.RunReplay(session, problem)) << problem;

    HighScores table;
    ASSERT_TRUE(table.Load(bricks.Saved()).Ok());
    EXPECT_EQ(table.Entries(), (std::vector<ScoreEntry>{{"Zoë", 30}}));
    EXPECT_TRUE(pw::MatchesGolden(game, PINEWHISTLE_BRICKS_GOLDENS "/replay-end.png",
                                  {.channel = 2, .share = 0.002}));
}
