// HighScores through the engine's save data: the table through its file and back; damaged and
// hand-edited files kept aside and the game told; files that cannot be read (each kind made for
// real) never taken as empty nor saved over; a write cut off before its rename, a full disk and
// a process killed mid-save (many times, a real process) losing nothing, and each save's file
// and folder synced around its rename (traced in a real process).
#include "HighScores.h"
#include "ChildProcess.h"
#include "TempDirectory.h"
#include "UnreadableFiles.h"

#include <pinewhistle/EngineSettings.h>

#if !defined(_WIN32)
#include "FileSizeLimit.h"
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;
namespace pw = pinewhistle;

namespace {

std::string Read(const fs::path& path)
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

class HighScoresTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(save.Open({.folder = dir.Path().string()})); }
    fs::path File() const { return dir.Path() / HighScores::kFileName; }

    TempDirectory dir;
    pw::SaveData save;
};

} // namespace

TEST_F(HighScoresTest, KeptInOrderAndThroughTheFile)
{
    ASSERT_TRUE(Three().Save(save).Ok());
    HighScores read;
    const pw::SaveResult loaded = read.Load(save);
    ASSERT_TRUE(loaded.Ok()) << loaded.problem;
    const std::vector<ScoreEntry> expected{{"日本", 500}, {"Zoë", 300}, {"Ann", 300}};
    EXPECT_EQ(read.Entries(), expected);
    EXPECT_TRUE(HighScores::Saveable(loaded));

    HighScores full;
    for (int score = 1; score <= 12; ++score) {
        full.Add("p", score * 10);
    }
    EXPECT_EQ(full.Entries().size(), HighScores::kMaxEntries);
    EXPECT_EQ(full.Entries().back().score, 30);
    EXPECT_FALSE(full.Qualifies(30));
    EXPECT_TRUE(full.Qualifies(31));
}

TEST_F(HighScoresTest, ALongNameIsCutBetweenCharactersAndStillSaves)
{
    HighScores scores;
    // 63 letters and an ö across the 64-byte limit: the ö goes whole.
    scores.Add(std::string(63, 'a') + "\xC3\xB6", 10);
    EXPECT_EQ(scores.Entries().front().name, std::string(63, 'a'));
    ASSERT_TRUE(scores.Save(save).Ok());
    HighScores read;
    EXPECT_TRUE(read.Load(save).Ok());
    EXPECT_EQ(read.Entries(), scores.Entries());
}

TEST_F(HighScoresTest, MissingFileIsAnEmptyTableThatMayBeSaved)
{
    HighScores scores = Three();
    const pw::SaveResult loaded = scores.Load(save);
    EXPECT_EQ(loaded.status, pw::SaveStatus::Missing);
    EXPECT_TRUE(scores.Entries().empty());
    EXPECT_TRUE(HighScores::Saveable(loaded));
}

TEST_F(HighScoresTest, DamagedFileIsRefusedAndKeptAside)
{
    ASSERT_TRUE(Three().Save(save).Ok());
    const std::string good = Read(File());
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
        std::ofstream(File(), std::ios::binary) << row.text;
        HighScores scores = Three();
        const pw::SaveResult loaded = scores.Load(save);
        EXPECT_EQ(loaded.status, pw::SaveStatus::Damaged);
        EXPECT_TRUE(scores.Entries().empty());
        EXPECT_NE(loaded.problem.find("damaged"), std::string::npos) << loaded.problem;
        EXPECT_TRUE(HighScores::Saveable(loaded)) << "the name is free again";
        EXPECT_FALSE(fs::exists(File()));
        ++damaged;
        const std::string aside =
            std::string(HighScores::kFileName) +
            (damaged == 1 ? ".damaged" : ".damaged-" + std::to_string(damaged));
        EXPECT_EQ(loaded.aside, aside);
        EXPECT_EQ(Read(dir.Path() / aside), row.text) << "kept aside as it was, none overwritten";
    }
}

TEST_F(HighScoresTest, UnreadableFileIsNeverTakenAsEmptyNorSavedOver)
{
    for (const UnreadableFile& row : UnreadableFiles()) {
        SCOPED_TRACE(row.name);
        TempDirectory rowDir;
        pw::SaveData rowSave;
        ASSERT_TRUE(rowSave.Open({.folder = rowDir.Path().string()}));
        const fs::path file = rowDir.Path() / HighScores::kFileName;
        const std::shared_ptr<void> held = row.make(file);
        const std::string before = Fingerprint(file);
        HighScores scores = Three();
        const pw::SaveResult loaded = scores.Load(rowSave);
        EXPECT_EQ(loaded.status, pw::SaveStatus::Unreadable) << loaded.problem;
        EXPECT_TRUE(scores.Entries().empty());
        EXPECT_FALSE(HighScores::Saveable(loaded));
        // Were the game to save all the same, the engine would refuse.
        scores.Add("Bo", 50);
        EXPECT_EQ(scores.Save(rowSave).status, pw::SaveStatus::Refused);
        EXPECT_EQ(Fingerprint(file), before) << "not replaced";
    }
}

TEST_F(HighScoresTest, WriteCutOffBeforeItsRenameLosesNothing)
{
    ASSERT_TRUE(Three().Save(save).Ok());
    // What a crash leaves between writing the temporary file and renaming it.
    std::ofstream(dir.Path() / ".scores.txt.tmp", std::ios::binary) << "bricks-scores 1\n900 4d";

    HighScores scores;
    ASSERT_TRUE(scores.Load(save).Ok());
    EXPECT_EQ(scores.Entries(), Three().Entries());
    scores.Add("Bo", 50);
    ASSERT_TRUE(scores.Save(save).Ok());
    HighScores after;
    ASSERT_TRUE(after.Load(save).Ok());
    EXPECT_EQ(after.Entries().size(), 4u);
    EXPECT_FALSE(fs::exists(dir.Path() / ".scores.txt.tmp"));
}

TEST_F(HighScoresTest, WriteThatFailsKeepsTheOldTable)
{
    ASSERT_TRUE(Three().Save(save).Ok());
    const std::string before = Read(File());
    HighScores more = Three();
    more.Add("Cy", 1000);
    {
#if defined(_WIN32)
        // A folder where the temporary file would go: it cannot be written.
        fs::create_directory(dir.Path() / ".scores.txt.tmp");
#else
        // A full disk: the table is larger than what may still be written.
        const FileSizeLimit full(before.size() / 2);
#endif
        const pw::SaveResult written = more.Save(save);
        EXPECT_EQ(written.status, pw::SaveStatus::Failed);
        EXPECT_EQ(written.problem.find('\n'), std::string::npos);
    }
    EXPECT_EQ(Read(File()), before);
    HighScores after;
    ASSERT_TRUE(after.Load(save).Ok());
    EXPECT_EQ(after.Entries(), Three().Entries());
}

TEST_F(HighScoresTest, KilledMidSaveTheTableIsTheOldOrTheNew)
{
#if defined(_WIN32)
    constexpr int kTries = 10; // each start of a process under Wine takes a good part of a second
#else
    constexpr int kTries = 60;
#endif
    std::size_t lastCount = 0;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        SCOPED_TRACE(attempt);
        {
            ChildProcess::Options options;
            options.argv = {PINEWHISTLE_BRICKS_SCORES_SAVER, dir.Path().string()};
            ChildProcess saver(options);
            // Killed after 1 to 7 saves: at another point of a save each time.
            const std::size_t saves = static_cast<std::size_t>(attempt % 7 + 1);
            ASSERT_TRUE(saver.WaitUntil([&] { return saver.Out().size() >= saves * 6; },
                                        std::chrono::seconds(20)))
                << saver.Err();
        } // killed here (SIGKILL; TerminateProcess on Windows)
        HighScores scores;
        const pw::SaveResult loaded = scores.Load(save);
        ASSERT_TRUE(loaded.Ok()) << loaded.problem;
        EXPECT_GE(scores.Entries().size(), std::min(lastCount, HighScores::kMaxEntries));
        lastCount = scores.Entries().size();
    }
    EXPECT_EQ(lastCount, HighScores::kMaxEntries);
}

#if !defined(_WIN32)
TEST_F(HighScoresTest, EachSaveSyncsTheFileBeforeItsRenameAndTheFolderAfter)
{
    // Three saves traced: T the temporary file opened, F an fsync, R the rename, D the folder
    // opened. Without the syncs a power cut could leave an empty or missing table on some file
    // systems even though a kill never does.
    TempDirectory traceDir;
    const std::string trace = (traceDir.Path() / "trace").string();
    ChildProcess::Options options;
    options.argv = {"/usr/bin/strace",
                    "-o",
                    trace,
                    "-e",
                    "trace=openat,fsync,fdatasync,rename,renameat,renameat2",
                    PINEWHISTLE_BRICKS_SCORES_SAVER,
                    dir.Path().string(),
                    "3"};
    // LeakSanitizer cannot run under a tracer: the sanitized build's saver goes without it.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    options.environment["ASAN_OPTIONS"] =
        std::string(sanitizer != nullptr ? sanitizer : "") + ":detect_leaks=0";
    ChildProcess traced(options);
    const ChildProcess::Exit exit = traced.Wait(std::chrono::seconds(20));
    ASSERT_TRUE(exit.exited && exit.status == 0) << traced.Err();
    std::ifstream lines(trace);
    std::string events;
    for (std::string line; std::getline(lines, line);) {
        const bool opened = line.starts_with("openat(");
        if (opened && line.find(".scores.txt.tmp") != std::string::npos) {
            events += 'T';
        } else if (opened && line.find("O_DIRECTORY") != std::string::npos &&
                   line.find(dir.Path().string()) != std::string::npos) {
            events += 'D';
        } else if (line.starts_with("fsync(") || line.starts_with("fdatasync(")) {
            events += 'F';
        } else if (line.starts_with("rename")) {
            events += 'R';
        }
    }
    EXPECT_EQ(events, "TFRDFTFRDFTFRDF");
}
#endif
