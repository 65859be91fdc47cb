// The program as a process: start-up failures on standard error with exit status 1, and a
// normal run on the dummy video driver ended by a signal with exit status 0.
#include "ChildProcess.h"
#include "TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string kFontPath = "Assets/fonts/Roboto-Bold.ttf";

ChildProcess::Options ProgramIn(const fs::path& workingDirectory,
                                const std::string& videoDriver = "dummy")
{
    ChildProcess::Options options;
    options.argv = {PINEWHISTLE_BINARY};
    options.workingDirectory = workingDirectory.string();
    options.environment["SDL_VIDEO_DRIVER"] = videoDriver;
    // The dummy driver saves every presented frame as a BMP file in the working directory.
    options.environment["SDL_VIDEO_DUMMY_SAVE_FRAMES"] = "1";
    return options;
}

int FramesSaved(const fs::path& directory)
{
    int frames = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        frames += entry.path().extension() == ".bmp" ? 1 : 0;
    }
    return frames;
}

// Pixels of a saved frame inside a rectangle that are not black.
int LitPixels(SDL_Surface* frame, int x, int y, int w, int h)
{
    int lit = 0;
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            Uint8 r = 0, g = 0, b = 0;
            SDL_ReadSurfacePixel(frame, col, row, &r, &g, &b, nullptr);
            lit += (r | g | b) != 0 ? 1 : 0;
        }
    }
    return lit;
}

// SDL's error text at the time of writing is not known to the test; the lines around it are.
std::string ErrorLinePattern(const std::string& prefix)
{
#if defined(_WIN32)
    // GoogleTest's own expressions on Windows have no brackets, and their '.' stops at a line end.
    return prefix + ".*\n";
#else
    return prefix + "[^\n]*\n";
#endif
}

} // namespace

TEST(Program, FailsAtSdlInitWithBothLinesAndStatus1)
{
    TempDirectory dir;
    ChildProcess program(ProgramIn(dir.Path(), "no-such-driver"));
    const ChildProcess::Exit exit = program.Wait(10s);
    ASSERT_TRUE(exit.exited);
    EXPECT_EQ(exit.status, 1);
    EXPECT_EQ(program.Err(),
              "SDL_Init failed: no-such-driver not available\n"
              "Engine failed to initialize. SDL Error: no-such-driver not available\n");
    EXPECT_EQ(program.Out(), "");
    EXPECT_EQ(FramesSaved(dir.Path()), 0);
}

TEST(Program, FailsAtRendererInitWithItsLineThenMains)
{
    TempDirectory dir;
    ChildProcess::Options options = ProgramIn(dir.Path());
    options.environment["SDL_RENDER_DRIVER"] = "no-such-renderer";
    ChildProcess program(options);
    const ChildProcess::Exit exit = program.Wait(10s);
    ASSERT_TRUE(exit.exited);
    EXPECT_EQ(exit.status, 1);
    EXPECT_EQ(program.Err(),
              "Renderer Init Failed: no-such-renderer not available\n"
              "Engine failed to initialize. SDL Error: no-such-renderer not available\n");
    EXPECT_EQ(program.Out(), "");
    EXPECT_EQ(FramesSaved(dir.Path()), 0);
}

TEST(Program, FailsWithoutItsFontFile)
{
    TempDirectory dir;
    ChildProcess program(ProgramIn(dir.Path()));
    const ChildProcess::Exit exit = program.Wait(10s);
    ASSERT_TRUE(exit.exited);
    EXPECT_EQ(exit.status, 1);
    EXPECT_THAT(program.Err(), ::testing::MatchesRegex(
                                   "Font file not found at path: " + kFontPath +
                                   "\n"
                                   "Font konnte nicht geladen werden\n" +
                                   ErrorLinePattern("Engine failed to initialize. SDL Error: ")));
    EXPECT_EQ(program.Out(), "");
}

TEST(Program, FailsWhenTheFontFileIsNoFont)
{
    TempDirectory dir;
    dir.Write(kFontPath, "this is not a font, just some text in its place\n");
    ChildProcess program(ProgramIn(dir.Path()));
    const ChildProcess::Exit exit = program.Wait(10s);
    ASSERT_TRUE(exit.exited);
    EXPECT_EQ(exit.status, 1);
    EXPECT_THAT(program.Err(), ::testing::MatchesRegex(
                                   "Font konnte nicht geladen werden\n" +
                                   ErrorLinePattern("Engine failed to initialize. SDL Error: ")));
    EXPECT_EQ(program.Out(), "");
}

// Windows has no signal that one process sends another to end it cleanly; there the clean end
// through the window's close request is tested in a real window under Wine, and the tests below
// that only need the program stopped leave it to ChildProcess to kill.
#if !defined(_WIN32)
class ProgramRun : public ::testing::TestWithParam<int> {};

TEST_P(ProgramRun, EndsWithStatus0OnSignalAfterRunningFrames)
{
    TempDirectory dir;
    dir.Copy(ROBOTO_BOLD_FONT, kFontPath);
    ChildProcess program(ProgramIn(dir.Path()));
    ASSERT_TRUE(program.WaitUntil([&] { return FramesSaved(dir.Path()) >= 2; }, 20s))
        << program.Err();
    program.Signal(GetParam());
    const ChildProcess::Exit exit = program.Wait(10s);
    ASSERT_FALSE(exit.timedOut);
    ASSERT_TRUE(exit.exited) << "killed by signal " << exit.status;
    EXPECT_EQ(exit.status, 0);
    EXPECT_EQ(program.Out(),
              "Current working directory: " + fs::canonical(dir.Path()).string() + "\n");
    EXPECT_EQ(program.Err(), "");
}

INSTANTIATE_TEST_SUITE_P(QuitSignals, ProgramRun, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& test) {
                             return test.param == SIGTERM ? "SIGTERM" : "SIGINT";
                         });
#endif

TEST(Program, ShowsTheCounterTopLeftAndTheSceneCaptionBelowIt)
{
    TempDirectory dir;
    dir.Copy(ROBOTO_BOLD_FONT, kFontPath);
    ChildProcess program(ProgramIn(dir.Path()));
    ASSERT_TRUE(program.WaitUntil([&] { return FramesSaved(dir.Path()) >= 3; }, 20s))
        << program.Err();
#if !defined(_WIN32)
    program.Signal(SIGTERM);
    ASSERT_EQ(program.Wait(10s).status, 0);
#endif

    // The second-to-last frame was surely written out whole.
    std::vector<fs::path> frames;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path())) {
        if (entry.path().extension() == ".bmp") {
            frames.push_back(entry.path());
        }
    }
    std::sort(frames.begin(), frames.end());
    SDL_Surface* frame = SDL_LoadBMP(frames[frames.size() - 2].string().c_str());
    ASSERT_NE(frame, nullptr) << SDL_GetError();
    EXPECT_EQ(frame->w, 800);
    EXPECT_EQ(frame->h, 600);
    EXPECT_GT(LitPixels(frame, 0, 0, 60, 24), 30) << "the counter, 24 px high, at (0, 0)";
    EXPECT_GT(LitPixels(frame, 0, 30, 100, 12), 60) << "the caption, 10 px high, at (0, 30)";
    EXPECT_EQ(LitPixels(frame, 0, 24, 800, 6), 0);
    EXPECT_EQ(LitPixels(frame, 100, 0, 700, 600), 0) << "black everywhere else";
    EXPECT_EQ(LitPixels(frame, 0, 45, 100, 555), 0);
    SDL_DestroySurface(frame);
}

TEST(Program, WritesItsWorkingDirectoryLineToAPipeWhileItRuns)
{
    TempDirectory dir;
    dir.Copy(ROBOTO_BOLD_FONT, kFontPath);
    ChildProcess program(ProgramIn(dir.Path()));
    const std::string line =
        "Current working directory: " + fs::canonical(dir.Path()).string() + "\n";
    // Frames running first: the line, written at start-up, must not wait for the exit.
    ASSERT_TRUE(program.WaitUntil([&] { return FramesSaved(dir.Path()) >= 2; }, 20s));
    EXPECT_TRUE(program.WaitUntil([&] { return program.Out() == line; }, 5s)) << program.Out();
    EXPECT_TRUE(program.Running());
#if !defined(_WIN32)
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Wait(10s).status, 0);
#endif
}

TEST(Program, KeepsRunningWhenTheReaderOfItsOutputIsGone)
{
    TempDirectory dir;
    dir.Copy(ROBOTO_BOLD_FONT, kFontPath);
    ChildProcess::Options options = ProgramIn(dir.Path());
    options.outputReaderGone = true;
    ChildProcess program(options);
    // The working-directory line has been written (and failed) before the first frame.
    ASSERT_TRUE(program.WaitUntil([&] { return FramesSaved(dir.Path()) >= 2; }, 20s))
        << program.Err();
    ASSERT_TRUE(program.Running()) << "the program ended when its output could not be written";
#if !defined(_WIN32)
    program.Signal(SIGTERM);
    const ChildProcess::Exit exit = program.Wait(10s);
    EXPECT_TRUE(exit.exited) << "killed by signal " << exit.status;
    EXPECT_EQ(exit.status, 0);
#endif
}
