// A game as its players get it: the template game's Linux archive, unpacked by the package test
// (tests/package/game-test.sh), which names the program in PINEWHISTLE_SHIPPED_GAME. It runs with
// an empty home folder and no library path, from a working directory that is not its own folder,
// so that only the archive's own run path and assets can make it work; without the variable there
// is nothing to run and the test is skipped.
#include "RunningProgramTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ShippedGame()
{
    const char* value = std::getenv("PINEWHISTLE_SHIPPED_GAME");
    return value == nullptr ? "" : value;
}

// The template draws its 100 px square at (350, 250) and its 32 px name at (20, 20) on black.
TestedProgram TemplateGame(const TempDirectory& home)
{
    return {ShippedGame(),
            {},
            {{350, 250, 100, 100}, {20, 20, 120, 32}},
            {700, 500, 8, 8},
            "My Game",
            {},
            {{"HOME", home.Path().string()},
             {"XDG_CACHE_HOME", std::nullopt},
             {"LD_LIBRARY_PATH", std::nullopt},
             {"LD_PRELOAD", std::nullopt}}};
}

// The files of the libSDL3 the process has mapped, from /proc/<pid>/maps.
std::vector<fs::path> MappedSdlLibraries(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::vector<fs::path> libraries;
    for (std::string line; std::getline(maps, line);) {
        const std::size_t at = line.find('/');
        if (at != std::string::npos && line.find("libSDL3.so", at) != std::string::npos) {
            libraries.emplace_back(line.substr(at));
        }
    }
    return libraries;
}

class ShippedGameTest : public RunningProgramTest {
protected:
    ShippedGameTest() : RunningProgramTest(TemplateGame(home)) {}

    void SetUp() override
    {
        if (ShippedGame().empty()) {
            GTEST_SKIP() << "PINEWHISTLE_SHIPPED_GAME names no unpacked game";
        }
        RunningProgramTest::SetUp();
    }

    static inline TempDirectory home;
};

} // namespace

TEST_F(ShippedGameTest, DrawsWithTheArchivesOwnSdlAndExits0OnACloseRequest)
{
    ASSERT_TRUE(Redrawn());
    const fs::path folder = fs::path(ShippedGame()).parent_path();
    const std::vector<fs::path> libraries = MappedSdlLibraries(session.Program().Pid());
    ASSERT_FALSE(libraries.empty());
    for (const fs::path& library : libraries) {
        EXPECT_EQ(fs::weakly_canonical(library).parent_path(), fs::weakly_canonical(folder / "lib"))
            << library;
    }
    EXPECT_TRUE(ClosesWithStatus0());
}
