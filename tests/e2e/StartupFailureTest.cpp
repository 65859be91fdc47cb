// Start-up failures as a user meets them: no display at all, a display but no usable font in the
// working directory, and a game whose picture is damaged. Each ends with status 1 and its lines
// on standard error.
#include "ProgramUnderX.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::seconds kExitTimeout{30};

} // namespace

struct NoDisplayCase {
    const char* name;
    bool runtimeFolder; // XDG_RUNTIME_DIR names a folder (empty: no Wayland display in it)
};

// Standard error holds the program's two lines and nothing else: with no runtime folder (a
// server, CI, a container) libwayland has nowhere to look and says so unless Wayland is left out.
TEST(StartupFailure, WithoutAnyDisplayReportsSdlInitTwiceAndExits1)
{
    const std::string reason = "No available video device";
    const NoDisplayCase cases[] = {{"a runtime folder", true}, {"no runtime folder", false}};
    for (const NoDisplayCase& noDisplay : cases) {
        SCOPED_TRACE(noDisplay.name);
        ChildProcess::Options options;
        options.argv = {PINEWHISTLE_BINARY};
        options.workingDirectory = PINEWHISTLE_SOURCE_DIR;
        for (const char* variable :
             {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "SDL_VIDEO_DRIVER"}) {
            options.environment[variable] = std::nullopt;
        }
        const TempDirectory runtime;
        ProgramUnderX::IsolateEnvironment(options, runtime);
        if (!noDisplay.runtimeFolder) {
            options.environment["XDG_RUNTIME_DIR"] = std::nullopt;
        }
        ChildProcess program(options);
        const ChildProcess::Exit exit = program.Wait(kExitTimeout);
        ASSERT_TRUE(exit.exited) << "killed by signal " << exit.status;
        EXPECT_EQ(exit.status, 1);
        EXPECT_EQ(program.Out(), "");
        EXPECT_EQ(program.Err(), "SDL_Init failed: " + reason +
                                     "\nEngine failed to initialize. SDL Error: " + reason + "\n");
    }
}

struct FontCase {
    const char* name;
    std::optional<std::string> fileContents; // empty: no file at all
    std::string expectedErr;                 // a regular expression
};

TEST(StartupFailure, WithoutAUsableFontExits1WithItsLinesInOrder)
{
    const std::string engineLine = "Engine failed to initialize. SDL Error: [^\n]*\n";
    const FontCase cases[] = {
        {"font missing", std::nullopt,
         std::string("Font file not found at path: ") + ProgramUnderX::kFontPath +
             "\nFont konnte nicht geladen werden\n" + engineLine},
        {"an empty file in its place", "", "Font konnte nicht geladen werden\n" + engineLine},
        {"a text file in its place", "this is not a font, just some text in its place\n",
         "Font konnte nicht geladen werden\n" + engineLine},
    };
    for (const FontCase& fontCase : cases) {
        SCOPED_TRACE(fontCase.name);
        ProgramUnderX session;
        if (fontCase.fileContents) {
            session.Directory().Write(ProgramUnderX::kFontPath, *fontCase.fileContents);
        } else {
            std::filesystem::remove(session.Directory().Path() / ProgramUnderX::kFontPath);
        }
        session.Start();
        const ChildProcess::Exit exit = session.Program().Wait(kExitTimeout);
        EXPECT_TRUE(exit.exited) << "killed by signal " << exit.status;
        EXPECT_EQ(exit.status, 1);
        EXPECT_THAT(session.Program().Err(), ::testing::MatchesRegex(fontCase.expectedErr));
        EXPECT_EQ(session.Program().Out(), "");
    }
}

struct FontPathCase {
    const char* name;
    // Puts something other than a font file at the font's path.
    std::function<void(const std::filesystem::path&)> place;
    bool notFound; // the path line comes first; otherwise the file is refused silently
};

TEST(StartupFailure, WhenTheFontPathIsNoOrdinaryFileExits1AtOnce)
{
    namespace fs = std::filesystem;
    const std::string notFound =
        std::string("Font file not found at path: ") + ProgramUnderX::kFontPath + "\n";
    const std::string engineLines =
        "Font konnte nicht geladen werden\nEngine failed to initialize. SDL Error: [^\n]*\n";
    const FontPathCase cases[] = {
        {"a FIFO", [](const fs::path& font) { ASSERT_EQ(mkfifo(font.c_str(), 0600), 0); }, true},
        {"a directory", [](const fs::path& font) { fs::create_directory(font); }, true},
        {"a link to /dev/zero", [](const fs::path& font) { fs::create_symlink("/dev/zero", font); },
         true},
        {"a link to /dev/urandom",
         [](const fs::path& font) { fs::create_symlink("/dev/urandom", font); }, true},
        {"a link to /proc/self/mem",
         [](const fs::path& font) { fs::create_symlink("/proc/self/mem", font); }, false},
        {"a 2 GiB sparse file",
         [](const fs::path& font) {
             std::ofstream{font}.put('\0');
             fs::resize_file(font, std::uintmax_t{2} << 30);
         },
         false},
    };
    for (const FontPathCase& fontCase : cases) {
        SCOPED_TRACE(fontCase.name);
        ProgramUnderX session;
        const fs::path font = session.Directory().Path() / ProgramUnderX::kFontPath;
        fs::remove(font);
        fontCase.place(font);
        session.Start();
        const ChildProcess::Exit exit = session.Program().Wait(kExitTimeout);
        EXPECT_TRUE(exit.exited) << "killed by signal " << exit.status;
        EXPECT_EQ(exit.status, 1);
        EXPECT_THAT(session.Program().Err(),
                    ::testing::MatchesRegex((fontCase.notFound ? notFound : "") + engineLines));
        EXPECT_EQ(session.Program().Out(), "");
    }
}

TEST(StartupFailure, AGameWhosePictureIsDamagedExits1WithItsReason)
{
    // Both examples load their picture in their first scene's factory, once the window is open,
    // from Assets/ beside themselves: each runs as a copy in a folder whose picture is damaged.
    struct Case {
        const char* name;
        TestedProgram game;
        std::string picture;
        std::string refusal;
    };
    const Case cases[] = {
        {"bounce", ProgramUnderX::BounceExample(), "ball",
         "First scene refused: the ball sheet Assets/images/ball.png could not be loaded\n"},
        {"move", ProgramUnderX::MoveExample(), "beetle",
         "First scene refused: the beetle Assets/images/beetle.png could not be loaded\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const TempDirectory beside;
        TestedProgram game = row.game;
        game.binary = beside.Copy(game.binary, "game").string();
        for (const TestedProgram::Font& font : game.fonts) {
            beside.Copy(font.source, font.relative);
        }
        const std::string picture = "Assets/images/" + row.picture + ".png";
        // A PNG's signature and nothing after it.
        beside.Write(picture, std::string("\x89PNG\r\n\x1A\n", 8));
        ProgramUnderX session(game);
        session.Start();
        const ChildProcess::Exit exit = session.Program().Wait(kExitTimeout);
        EXPECT_TRUE(exit.exited) << "killed by signal " << exit.status;
        EXPECT_EQ(exit.status, 1);
        const std::string& err = session.Program().Err();
        // The registry names the file where it looked: beside the program.
        EXPECT_NE(err.find("Image \"" + row.picture + "\" not loaded from " +
                           (std::filesystem::canonical(beside.Path()) / picture).string() + ": "),
                  std::string::npos)
            << err;
        EXPECT_NE(err.find(row.refusal + "Engine failed to initialize. SDL Error: "),
                  std::string::npos)
            << err;
    }
}
