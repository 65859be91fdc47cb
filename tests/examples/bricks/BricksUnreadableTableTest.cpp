// The bricks game beside a table it cannot read: it starts (a folder there used to end it with
// an uncaught exception, a FIFO to hang it), shows no table, and a whole recorded session, which
// ends by typing a name into the table, leaves the thing there as it was.
#include "BricksUnderTest.h"

#include <pinewhistle/testing/GoogleTest.h>
#include <pinewhistle/testing/Replay.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;
namespace pw = pinewhistle;

namespace {

const pw::FrameTolerance kTolerance{.channel = 2, .share = 0.002};

} // namespace

TEST(BricksUnreadableTable, AFolderInItsPlaceIsNeverSavedOver)
{
    BricksUnderTest bricks;
    const fs::path table = fs::path(bricks.saveFolder) / "scores.txt";
    fs::create_directory(table);
    std::ofstream(table / "inside") << "kept";
    ASSERT_TRUE(bricks.Start());
    bricks.game.Step(10, 3);
    EXPECT_TRUE(
        pw::MatchesGolden(bricks.game, PINEWHISTLE_BRICKS_GOLDENS "/title.png", kTolerance));

    pw::Replay session;
    std::string problem;
    ASSERT_TRUE(pw::Replay::Load(PINEWHISTLE_BRICKS_REPLAYS "/session.replay", session, problem))
        << problem;
    ASSERT_TRUE(bricks.game.RunReplay(session, problem)) << problem;
    EXPECT_TRUE(fs::is_directory(table));
    EXPECT_EQ(fs::file_size(table / "inside"), 4u);
    EXPECT_EQ(std::distance(fs::directory_iterator(bricks.saveFolder), fs::directory_iterator()), 1)
        << "nothing saved beside it either";
    EXPECT_TRUE(
        pw::MatchesGolden(bricks.game, PINEWHISTLE_BRICKS_GOLDENS "/title.png", kTolerance));
}

#if !defined(_WIN32)
TEST(BricksUnreadableTable, AFifoInItsPlaceDoesNotHoldUpTheStart)
{
    BricksUnderTest bricks;
    const fs::path table = fs::path(bricks.saveFolder) / "scores.txt";
    ASSERT_EQ(mkfifo(table.c_str(), 0600), 0);
    ASSERT_TRUE(bricks.Start());
    bricks.game.Step(10, 3);
    EXPECT_TRUE(
        pw::MatchesGolden(bricks.game, PINEWHISTLE_BRICKS_GOLDENS "/title.png", kTolerance));
    EXPECT_TRUE(fs::is_fifo(table));
}
#endif
