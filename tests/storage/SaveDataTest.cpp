// SaveData on real files: names that would leave the folder refused, bytes back exactly, missing
// told from unreadable (each unreadable kind made for real, none opened or replaced), the size
// limit checked first, damaged files moved aside and never overwritten, failed writes (a full
// disk among them) keeping the old file, and the preferences folder found from the settings.
#include "TempDirectory.h"
#include "UnreadableFiles.h"

#include <pinewhistle/EngineSettings.h>
#include <pinewhistle/storage/SaveData.h>

#if !defined(_WIN32)
#include "FileSizeLimit.h"

#include <sys/stat.h>
#endif

#include <SDL3/SDL_stdinc.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
namespace pw = pinewhistle;

namespace {

// Reads through a plain stream and not through SaveData, so the tests see what is really on the
// disk. A file that cannot be opened gives an empty string.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts the direct entries of the folder, names with a leading dot included, so a leftover
// temporary file changes the number.
std::size_t Entries(const fs::path& folder)
{
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class SaveDataTest : public testing::Test {
protected:
    // The save folder is one level below the temporary directory, so anything that escapes from it
    // lands where a test can count it.
    void SetUp() override { ASSERT_TRUE(save.Open({.folder = Folder().string()})); }
    fs::path Folder() const { return dir.Path() / "saves"; }

    TempDirectory dir;
    pw::SaveData save;
};

// Every refusal or failure must explain itself in a single line that contains the given part.
void ExpectOneLine(const pw::SaveResult& result, const std::string& part)
{
    EXPECT_FALSE(result.problem.empty());
    EXPECT_EQ(result.problem.find('\n'), std::string::npos) << result.problem;
    EXPECT_NE(result.problem.find(part), std::string::npos) << result.problem;
}

} // namespace

TEST_F(SaveDataTest, NamesThatLeaveTheFolderOrBreakOnSomeSystemAreRefused)
{
    // Besides paths out of the folder, these are device names in either case and with an
    // extension, a trailing dot or space, wildcards, and bytes that are not valid UTF-8: 0xff
    // never occurs in it, and 0xc0 0xaf is an overlong form of the slash. The last name is one
    // byte past the limit.
    const std::string names[] = {
        "",           ".",        "..",
        "../escaped", "a/b",      "a\\b",
        "C:escaped",  ".hidden",  "dot.",
        "space ",     "CON",      "nul.txt",
        "com1",       "LPT9.log", "tab\there",
        "bad\xff",    "\xc0\xaf", "a*",
        "a?",         "a|b",      std::string(pw::SaveData::kMaxNameBytes + 1, 'n')};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(save.Read(name).status, pw::SaveStatus::Refused);
        const pw::SaveResult written = save.WriteText(name, "x");
        EXPECT_EQ(written.status, pw::SaveStatus::Refused);
        ExpectOneLine(written, "refused");
        // This matters for the name with a tab in it, which the message must not repeat raw.
        EXPECT_EQ(written.problem.find('\t'), std::string::npos) << "control characters escaped";
        EXPECT_EQ(save.MoveAside(name).status, pw::SaveStatus::Refused);
    }
    EXPECT_EQ(Entries(Folder()), 0u);
    // Where "../escaped" would have ended up, had it been followed from the save folder.
    EXPECT_FALSE(fs::exists(dir.Path() / "escaped"));
    EXPECT_EQ(Entries(dir.Path()), 1u) << "nothing beside the folder";
}

TEST_F(SaveDataTest, BytesAndTextComeBackExactly)
{
    // All 256 values, among them zero, carriage return and line feed, which text handling could
    // cut short or translate.
    std::vector<unsigned char> every;
    for (int byte = 0; byte < 256; ++byte) {
        every.push_back(static_cast<unsigned char>(byte));
    }
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    // The order counts: the last row writes 7 bytes over the 256 of the first, so any tail left
    // from the longer file would show up when it is read back.
    const Case cases[] = {
        {"every byte.bin", every},
        {"empty", {}},
        {"Zoë 日本.sav", {'o', 'k'}},
        {"a..b", {'1'}},
        {"every byte.bin", {'s', 'h', 'o', 'r', 't', 'e', 'r'}}, // replaces the first
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(save.Write(row.name, row.bytes).Ok());
        const pw::SaveResult read = save.Read(row.name);
        ASSERT_TRUE(read.Ok()) << read.problem;
        EXPECT_EQ(read.bytes, row.bytes);
        EXPECT_TRUE(read.problem.empty());
    }
    ASSERT_TRUE(save.WriteText("notes.txt", "line one\nline two\n").Ok());
    EXPECT_EQ(save.Read("notes.txt").Text(), "line one\nline two\n");
    // The table has five rows but only four different names, and notes.txt makes five.
    EXPECT_EQ(Entries(Folder()), 5u) << "no temporary file left behind";
}

TEST_F(SaveDataTest, AMissingFileIsNotAnUnreadableOne)
{
    const pw::SaveResult missing = save.Read("never-written");
    EXPECT_EQ(missing.status, pw::SaveStatus::Missing);
    // A missing file is an ordinary answer, for example on a first run, so it comes without a
    // message.
    EXPECT_TRUE(missing.problem.empty());
    EXPECT_TRUE(missing.bytes.empty());
    EXPECT_EQ(save.MoveAside("never-written").status, pw::SaveStatus::Missing);
#if !defined(_WIN32)
    // A link to nothing holds nothing: writing through it loses nothing.
    fs::create_symlink("nowhere", Folder() / "dangling");
    EXPECT_EQ(save.Read("dangling").status, pw::SaveStatus::Missing);
#endif
}

TEST_F(SaveDataTest, WhatCannotBeReadIsNeverTakenAsEmptyNorReplaced)
{
    for (const UnreadableFile& row : UnreadableFiles()) {
        SCOPED_TRACE(row.name);
        // Each row leaves one entry behind, so the count gives a new name every time: save-0, then
        // save-1, and so on.
        const std::string name = std::string("save-") + std::to_string(Entries(Folder()));
        const fs::path path = Folder() / name;
        // Keeps the entry unreadable until the end of the row, so it covers the read, the write
        // and the second fingerprint.
        const std::shared_ptr<void> held = row.make(path);
        const std::string before = Fingerprint(path);
        // A FIFO would block here and /dev/zero never end, were they opened.
        const pw::SaveResult read = save.Read(name);
        EXPECT_EQ(read.status, pw::SaveStatus::Unreadable);
        EXPECT_TRUE(read.bytes.empty());
        ExpectOneLine(read, path.string());
        const pw::SaveResult written = save.WriteText(name, "would replace it");
        // The write is refused because of what is already there: contents that cannot be read
        // might still be worth keeping.
        EXPECT_EQ(written.status, pw::SaveStatus::Refused);
        ExpectOneLine(written, "cannot be read");
        EXPECT_EQ(Fingerprint(path), before) << "still there, not replaced";
    }
    // The first row made a folder under save-0, and the file inside it must have survived the
    // attempted write.
    EXPECT_EQ(Read(Folder() / "save-0" / "inside"), "kept");
}

TEST_F(SaveDataTest, TheSizeLimitIsCheckedBeforeReadingAndWriting)
{
    // The limit is inclusive: 100 bytes are written and read back, 101 are refused.
    save.SetLimit(100);
    ASSERT_TRUE(save.WriteText("at-limit", std::string(100, 'a')).Ok());
    EXPECT_TRUE(save.Read("at-limit").Ok());
    const pw::SaveResult past = save.WriteText("past", std::string(101, 'b'));
    EXPECT_EQ(past.status, pw::SaveStatus::Refused);
    ExpectOneLine(past, "101 bytes, past the limit of 100 bytes");
    EXPECT_FALSE(fs::exists(Folder() / "past"));

    // Written behind SaveData's back, as its own write would refuse this size. The temporary
    // stream closes at the end of the statement, so the file is complete before it is read.
    std::ofstream(Folder() / "grown", std::ios::binary) << std::string(101, 'c');
    const pw::SaveResult read = save.Read("grown");
    EXPECT_EQ(read.status, pw::SaveStatus::Unreadable);
    ExpectOneLine(read, "past the limit");
    // Five bytes are well within the limit, but the file they would replace is too large to be
    // read, so it stays.
    EXPECT_EQ(save.WriteText("grown", "small").status, pw::SaveStatus::Refused);
    EXPECT_EQ(fs::file_size(Folder() / "grown"), 101u);
}

TEST_F(SaveDataTest, DamagedFilesAreMovedAsideAndNeverOverwritten)
{
    // The check passed to Read decides whether the bytes are good. Returning false makes any
    // contents count as damaged.
    const auto refuse = [](std::span<const unsigned char>) { return false; };
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const std::string contents = "damaged " + std::to_string(n);
        ASSERT_TRUE(save.WriteText("table", contents).Ok());
        const pw::SaveResult read = save.Read("table", refuse);
        EXPECT_EQ(read.status, pw::SaveStatus::Damaged);
        // The first damaged file becomes table.damaged, the next ones table.damaged-2 and
        // table.damaged-3, so no earlier copy is lost.
        const std::string aside = n == 1 ? "table.damaged" : "table.damaged-" + std::to_string(n);
        EXPECT_EQ(read.aside, aside);
        ExpectOneLine(read, "is damaged; kept as " + (Folder() / aside).string());
        EXPECT_EQ(Read(Folder() / aside), contents);
        // The damaged file was moved and not copied, which is what lets the next round write
        // "table" again.
        EXPECT_EQ(save.Read("table").status, pw::SaveStatus::Missing) << "the name is free";
    }
    ASSERT_TRUE(save.WriteText("table", "good").Ok());
    EXPECT_TRUE(save.Read("table", [](std::span<const unsigned char>) { return true; }).Ok());
}

TEST_F(SaveDataTest, AFailedWriteKeepsTheOldFile)
{
    struct Case {
        const char* name;
        // Sets up one cause of failure and returns an object that removes it again when released.
        std::function<std::shared_ptr<void>()> fail;
    };
    // The name a write of "table" uses for its temporary file. Something that is not a plain file
    // standing there makes the write fail.
    const fs::path temporary = Folder() / ".table.tmp";
    const std::vector<Case> cases
    {
        {"a folder at the temporary name",
         [&] {
             fs::create_directory(temporary);
             // A shared_ptr built with a deleter calls it even when the pointer is null, so this
             // serves purely as a cleanup at the end of the scope.
             return std::shared_ptr<void>(nullptr, [&](void*) { fs::remove(temporary); });
         }},
#if !defined(_WIN32)
            {"a FIFO at the temporary name",
             [&] {
                 mkfifo(temporary.c_str(), 0600);
                 return std::shared_ptr<void>(nullptr, [&](void*) { fs::remove(temporary); });
             }},
            {"a full disk", [] { return std::make_shared<FileSizeLimit>(4096); }},
#endif
    };
    ASSERT_TRUE(save.WriteText("table", "the old table").Ok());
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        {
            // Lives only to the closing brace, so the obstacle is gone before the entries of the
            // folder are counted.
            const std::shared_ptr<void> failing = row.fail();
            // 65536 bytes, far beyond the 4096 that the full disk row allows, so that write runs
            // out of room partway.
            const pw::SaveResult written = save.WriteText("table", std::string(64 << 10, 'n'));
            EXPECT_EQ(written.status, pw::SaveStatus::Failed);
            ExpectOneLine(written, "the old file is kept");
        }
        EXPECT_EQ(Read(Folder() / "table"), "the old table");
        EXPECT_EQ(Entries(Folder()), 1u) << "no temporary file left";
    }
}

TEST(SaveData, AClosedFolderRefusesEverything)
{
    pw::SaveData none;
    // Neither a folder nor names are given, so there is nothing to open, and the object answers
    // later calls with a refusal and not a crash.
    EXPECT_FALSE(none.Open({}));
    EXPECT_FALSE(none.IsOpen());
    const pw::SaveResult read = none.Read("table");
    EXPECT_EQ(read.status, pw::SaveStatus::Refused);
    ExpectOneLine(read, "no save folder is open");
    EXPECT_EQ(none.WriteText("table", "x").status, pw::SaveStatus::Refused);
}

TEST(SaveData, ThePreferencesFolderComesFromTheGamesNames)
{
    TempDirectory dir;
#if !defined(_WIN32)
    // On systems that follow XDG, the preferences folder is found below this variable. Pointing it
    // into the temporary directory keeps the test out of the user's real data.
    const std::string home = (dir.Path() / "data").string();
    SDL_setenv_unsafe("XDG_DATA_HOME", home.c_str(), 1);
#endif
    pw::SaveData save;
    ASSERT_TRUE(save.Open({.organisation = "Pinewhistle Test", .application = "Save Data"}));
#if defined(_WIN32)
    EXPECT_TRUE(save.Folder().ends_with("\\Pinewhistle Test\\Save Data\\")) << save.Folder();
#else
    // Needed only while Open looks for the folder. It is removed again so that later tests in this
    // process do not inherit it.
    SDL_unsetenv_unsafe("XDG_DATA_HOME");
    EXPECT_EQ(save.Folder(), home + "/Pinewhistle Test/Save Data/");
#endif
    ASSERT_TRUE(save.WriteText("table", "kept").Ok());
    EXPECT_EQ(Read(fs::path(save.Folder()) / "table"), "kept");
#if defined(_WIN32)
    // Here the real preferences folder was used, so the test removes it. The path ends in a
    // separator: the first parent_path only drops that, and the second goes up to "Pinewhistle
    // Test", which is deleted with all it holds.
    fs::remove_all(fs::path(save.Folder()).parent_path().parent_path());
#endif

    for (const char* name : {"a/b", "..", "C:x"}) {
        SCOPED_TRACE(name);
        pw::EngineSettings settings;
        settings.save = {.organisation = name, .application = "Game"};
        // Bad names are already reported by the settings, before any folder is opened. The ASSERT
        // guards the next line, which looks into the returned problem.
        ASSERT_TRUE(settings.Problem());
        EXPECT_NE(settings.Problem()->find("Save folder name"), std::string::npos);
    }
}
