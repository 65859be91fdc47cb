// Start-up failures as a user meets them: no display at all, and a display but no usable font in
// the working directory. Each ends with status 1 and its lines on standard error.
#include "ProgramUnderX.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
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
