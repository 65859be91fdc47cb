// HighScores: the table through its file and back, damaged and hand-edited files refused with
// one line and kept aside, a write cut off before its rename losing nothing.
#include "HighScores.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

HighScores Three()
{
    HighScores scores;
    scores.Add("Zoë", 300);
    scores.Add("日本", 500);
    scores.Add("Ann", 300);
    return scores;
}

} // namespace

TEST(HighScores, KeptInOrderAndThroughTheFile)
{
    TempDirectory dir;
    const std::string path = (dir.Path() / "scores.txt").string();
    std::string problem;
    ASSERT_TRUE(Three().Save(path, problem)) << problem;
    HighScores read;
    ASSERT_TRUE(read.Load(path, problem)) << problem;
    const std::vector<ScoreEntry> expected{{"日本", 500}, {"Zoë", 300}, {"Ann", 300}};
    EXPECT_EQ(read.Entries(), expected);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    HighScores full;
    for (int score = 1; score <= 12; ++score) {
        full.Add("p", score * 10);
    }
    EXPECT_EQ(full.Entries().size(), HighScores::kMaxEntries);
    EXPECT_EQ(full.Entries().back().score, 30);
    EXPECT_FALSE(full.Qualifies(30));
    EXPECT_TRUE(full.Qualifies(31));
}

TEST(HighScores, ALongNameIsCutBetweenCharactersAndStillSaves)
{
    TempDirectory dir;
    const std::string path = (dir.Path() / "scores.txt").string();
    HighScores scores;
    // 63 letters and an ö across the 64-byte limit: the ö goes whole.
    scores.Add(std::string(63, 'a') + "\xC3\xB6", 10);
    EXPECT_EQ(scores.Entries().front().name, std::string(63, 'a'));
    std::string problem;
    ASSERT_TRUE(scores.Save(path, problem)) << problem;
    HighScores read;
    EXPECT_TRUE(read.Load(path, problem)) << problem;
    EXPECT_EQ(read.Entries(), scores.Entries());
}

TEST(HighScores, MissingFileIsAnEmptyTable)
{
    TempDirectory dir;
    HighScores scores = Three();
    std::string problem;
    EXPECT_TRUE(scores.Load((dir.Path() / "none.txt").string(), problem));
    EXPECT_TRUE(scores.Entries().empty());
}

TEST(HighScores, DamagedFileIsRefusedAndKeptAside)
{
    TempDirectory dir;
    const std::filesystem::path file = dir.Path() / "scores.txt";
    std::string problem;
    ASSERT_TRUE(Three().Save(file.string(), problem)) << problem;
    const std::string good = Read(file);
    std::string edited = good;
    edited.replace(edited.find("500"), 3, "900");
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"a score raised by hand", edited},
        {"cut short", good.substr(0, good.size() - 5)},
        {"another program's file", "[scores]\nZoe=300\n"},
        {"empty", ""},
        {"out of order", "bricks-scores 1\n1 41\n2 42\nend 2 00000000\n"},
    };
    int damaged = 0;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        std::ofstream(file, std::ios::binary) << row.text;
        HighScores scores = Three();
        problem.clear();
        EXPECT_FALSE(scores.Load(file.string(), problem));
        EXPECT_TRUE(scores.Entries().empty());
        EXPECT_NE(problem.find("damaged"), std::string::npos) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        EXPECT_FALSE(std::filesystem::exists(file));
        ++damaged;
        const std::string aside =
            file.string() + (damaged == 1 ? ".damaged" : ".damaged-" + std::to_string(damaged));
        EXPECT_EQ(Read(aside), row.text) << "kept aside as it was, none overwritten";
    }
}

TEST(HighScores, WriteCutOffBeforeItsRenameLosesNothing)
{
    TempDirectory dir;
    const std::filesystem::path file = dir.Path() / "scores.txt";
    std::string problem;
    ASSERT_TRUE(Three().Save(file.string(), problem)) << problem;
    // What a crash leaves between writing the temporary file and renaming it.
    std::ofstream(file.string() + ".tmp", std::ios::binary) << "bricks-scores 1\n900 4d";

    HighScores scores;
    ASSERT_TRUE(scores.Load(file.string(), problem)) << problem;
    EXPECT_EQ(scores.Entries(), Three().Entries());
    scores.Add("Bo", 50);
    ASSERT_TRUE(scores.Save(file.string(), problem)) << problem;
    HighScores after;
    ASSERT_TRUE(after.Load(file.string(), problem)) << problem;
    EXPECT_EQ(after.Entries().size(), 4u);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST(HighScores, WriteThatFailsKeepsTheOldFile)
{
    TempDirectory dir;
    const std::filesystem::path file = dir.Path() / "scores.txt";
    std::string problem;
    ASSERT_TRUE(Three().Save(file.string(), problem)) << problem;
    const std::string before = Read(file);
    // A folder where the temporary file would go: it cannot be written.
    std::filesystem::create_directory(file.string() + ".tmp");
    HighScores more = Three();
    more.Add("Cy", 1000);
    EXPECT_FALSE(more.Save(file.string(), problem));
    EXPECT_EQ(problem.find('\n'), std::string::npos);
    EXPECT_EQ(Read(file), before);
}
