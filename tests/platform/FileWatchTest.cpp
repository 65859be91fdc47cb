// FileWatch: a change reported once it has held still across two looks, and once only; a file
// written in two goes taken whole; a deletion or a folder in a file's place reported like any
// change; a poll's looks shared round the files in turn, a file seen changing looked at again
// in the next.
#include "platform/FileWatch.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using pinewhistle::FileWatch;

namespace {

// Names are appended, not "f" + ...: MinGW's GCC 12 takes that operator+ for an overlapping copy
// (-Wrestrict). Times are set outright, so that no case depends on the file system's clock tick.
void WriteAt(const fs::path& file, const std::string& bytes, int second)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    fs::last_write_time(file, fs::file_time_type(std::chrono::seconds(1700000000 + second)));
}

struct Look {
    std::function<void(const fs::path&)> edit;
    bool reported;
};

struct WatchCase {
    const char* name;
    std::vector<Look> looks;
};

} // namespace

TEST(FileWatch, ChangeIsReportedOnceItHoldsStill)
{
    const auto none = [](const fs::path&) {};
    const std::vector<WatchCase> cases{
        {"untouched", {{none, false}, {none, false}}},
        {"rewritten",
         {{[](const fs::path& f) { WriteAt(f, "new bytes", 1); }, false},
          {none, true},
          {none, false}}},
        {"written in two goes",
         {{[](const fs::path& f) { WriteAt(f, "new", 1); }, false},
          {[](const fs::path& f) { WriteAt(f, "new bytes", 2); }, false},
          {none, true},
          {none, false}}},
        {"put back before it held still",
         {{[](const fs::path& f) { WriteAt(f, "other", 1); }, false},
          {[](const fs::path& f) { WriteAt(f, "first", 0); }, false},
          {none, false}}},
        {"rewritten a thousand times between two looks",
         {{[](const fs::path& f) {
               for (int i = 1; i <= 1000; ++i) {
                   WriteAt(f, std::string("take ").append(std::to_string(i)), i);
               }
           },
           false},
          {none, true},
          {none, false}}},
        {"same size, a later time",
         {{[](const fs::path& f) { WriteAt(f, "FIRST", 5); }, false}, {none, true}}},
        {"deleted", {{[](const fs::path& f) { fs::remove(f); }, false}, {none, true}}},
        {"a folder in its place",
         {{[](const fs::path& f) {
               fs::remove(f);
               fs::create_directory(f);
           },
           false},
          {none, true}}},
    };
    for (const WatchCase& watchCase : cases) {
        SCOPED_TRACE(watchCase.name);
        TempDirectory dir;
        const fs::path file = dir.Path() / "asset.png";
        WriteAt(file, "first", 0);
        FileWatch watch;
        watch.Watch({file.string()});
        for (std::size_t look = 0; look < watchCase.looks.size(); ++look) {
            SCOPED_TRACE(std::string("look ").append(std::to_string(look + 1)));
            watchCase.looks[look].edit(file);
            std::vector<std::size_t> changed;
            watch.Poll(1, changed);
            EXPECT_EQ(changed, watchCase.looks[look].reported ? std::vector<std::size_t>{0}
                                                              : std::vector<std::size_t>{});
        }
    }
}

TEST(FileWatch, LooksGoRoundTheFilesInTurn)
{
    TempDirectory dir;
    std::vector<std::string> paths;
    for (int i = 0; i < 5; ++i) {
        paths.push_back((dir.Path() / std::string("f").append(std::to_string(i))).string());
        WriteAt(paths.back(), "x", 0);
    }
    FileWatch watch;
    watch.Watch(paths);
    WriteAt(paths[3], "changed", 1);
    std::vector<std::size_t> changed;
    int polls = 0;
    // Two files a poll: the change is seen at the second, and looked at again at the third.
    while (changed.empty() && polls < 10) {
        watch.Poll(2, changed);
        ++polls;
    }
    EXPECT_EQ(changed, std::vector<std::size_t>{3});
    EXPECT_EQ(polls, 3);
}

TEST(FileWatch, WatchingAgainKeepsAChangeUnderWay)
{
    TempDirectory dir;
    const std::string a = (dir.Path() / "a").string();
    const std::string b = (dir.Path() / "b").string();
    WriteAt(a, "a", 0);
    WriteAt(b, "b", 0);
    FileWatch watch;
    watch.Watch({a});
    WriteAt(a, "a again", 1);
    std::vector<std::size_t> changed;
    watch.Poll(1, changed);
    watch.Watch({b, a});
    watch.Poll(2, changed);
    EXPECT_EQ(changed, std::vector<std::size_t>{1}) << "a, now second, held still";
}
