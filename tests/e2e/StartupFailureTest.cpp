// Start-up failures as a user meets them: no display at all, and a display but no usable font in
// the working directory. Each ends with status 1 and its lines on standard error.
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

TEST(StartupFailure, WithoutAnyDisplayReportsSdlInitTwiceAndExits1)
{
    ChildProcess::Options options;
    options.argv = {PINEWHISTLE_BINARY};
    options.workingDirectory = PINEWHISTLE_SOURCE_DIR;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEO_DRIVER"}) {
        options.environment[variable] = std::nullopt;
    }
    const TempDirectory runtime;
    ProgramUnderX::IsolateEnvironment(options, runtime);
    ChildProcess program(options);
    const ChildProcess::Exit exit = program.Wait(kExitTimeout);
    ASSERT_TRUE(exit.exited) << "killed by signal " << exit.status;
    EXPECT_EQ(exit.status, 1);
    EXPECT_EQ(program.Out(), "");

    // Both lines carry the same SDL error text, whatever this SDL build words it as.
    const std::string& err = program.Err();
    const std::string first = "SDL_Init failed: ";
    ASSERT_EQ(err.rfind(first, 0), 0u) << err;
    const std::string reason = err.substr(first.size(), err.find('\n') - first.size());
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(err, first + reason + "\nEngine failed to initialize. SDL Error: " + reason + "\n");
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
