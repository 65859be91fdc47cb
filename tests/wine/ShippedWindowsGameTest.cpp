// A game as its Windows players get it: the template game's zip, made by the package test
// (tests/package/game-test.sh) against the installed Windows package, which names the zip in
// PINEWHISTLE_SHIPPED_WINDOWS_ZIP and the package's own Wine runner in
// PINEWHISTLE_SHIPPED_WINE_RUN. Unpacked and started from another folder under Wine on a private
// Xvfb, it draws its square in its 800 x 600 client area and exits 0 on a close request. Without
// the variables there is nothing to run and the test is skipped.
#include "ChildWindows.h"
#include "ProgramUnderX.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds kTimeout{30};
// The template draws a 100 px square of this colour at (350, 250) on black.
constexpr Area kSquareCentre{395, 295, 10, 10};
constexpr Rgb kSquareColour{0, 160, 255};
constexpr Area kBlackSpot{700, 500, 8, 8};

std::string FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? "" : value;
}

} // namespace

TEST(ShippedWindowsGameTest, FromItsZipDrawsItsSquareAndExits0OnACloseRequest)
{
    const std::string zip = FromEnvironment("PINEWHISTLE_SHIPPED_WINDOWS_ZIP");
    const std::string wineRun = FromEnvironment("PINEWHISTLE_SHIPPED_WINE_RUN");
    if (zip.empty() || wineRun.empty()) {
        GTEST_SKIP() << "PINEWHISTLE_SHIPPED_WINDOWS_ZIP and _WINE_RUN name no game";
    }
    TempDirectory directory;
    ChildProcess unpack(
        {{PINEWHISTLE_CMAKE, "-E", "tar", "xf", zip}, directory.Path().string(), {}, false});
    ASSERT_EQ(unpack.Wait(kTimeout).status, 0) << unpack.Err();
    const fs::path exe = directory.Path() / fs::path(zip).stem() / "mygame.exe";
    ASSERT_TRUE(fs::is_regular_file(exe)) << exe;

    XvfbServer xvfb;
    XConnection x(xvfb.DisplayName());
    ChildProcess::Options options;
    options.argv = {wineRun, exe.string()};
    // Not the game's folder: it finds its assets beside its own file.
    options.workingDirectory = directory.Path().string();
    options.environment["DISPLAY"] = xvfb.DisplayName();
    options.environment["WAYLAND_DISPLAY"] = std::nullopt;
    options.environment["SDL_VIDEO_DRIVER"] = std::nullopt;
    ChildProcess wine(options);

    // Wine draws the frame in the top-level window and shows the client area as its child.
    std::optional<WindowId> frame;
    std::optional<WindowId> client;
    ProgramUnderX::Poll(
        [&] {
            if (!wine.Running()) {
                return true;
            }
            for (const WindowId window : x.TopLevelWindowsNamed("My Game")) {
                for (const ChildWindow& child : ChildWindowsOf(xvfb.DisplayName(), window)) {
                    if (child.area.width == 800 && child.area.height == 600 &&
                        x.Capture(child.id, kSquareCentre).Count(kSquareColour) ==
                            kSquareCentre.width * kSquareCentre.height) {
                        frame = window;
                        client = child.id;
                        return true;
                    }
                }
            }
            return false;
        },
        kTimeout);
    ASSERT_TRUE(client) << "no 800 x 600 client area with the square; stderr: " << wine.Err();
    EXPECT_FALSE(x.Capture(*client, kBlackSpot).AnyLit());

    x.RequestClose(*frame);
    const ChildProcess::Exit exit = wine.Wait(kTimeout);
    ASSERT_FALSE(exit.timedOut) << "still running after the close request";
    ASSERT_TRUE(exit.exited) << "killed by signal " << exit.status;
    EXPECT_EQ(exit.status, 0) << wine.Err();
    EXPECT_EQ(wine.Err(), "");
}
