// The Windows program under Wine, on a private Xvfb, as a player meets it: unpacked from the zip
// and started in its folder, a window titled "Pinewhistle" with an 800 x 600 client area, the
// counter and the caption drawn in it (the caption the same, within 1 per channel, as the Linux
// program draws it), exit status 0 when the window manager asks it to close, the working directory
// in its Windows form on standard output, in UTF-8 also where a folder's name is not ASCII; and a
// missing font ending it with status 1 and its three lines.
#include "ChildWindows.h"
#include "ProgramUnderX.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Wine starts its services on the first program's display, about a second; a first frame of
// OpenGL through Mesa's software rasteriser takes a little longer.
constexpr std::chrono::seconds kWindowTimeout{30};
constexpr std::chrono::seconds kExitTimeout{30};
constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;

// The Windows build's folder and its zip, as `make test-windows` names them.
fs::path FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? fs::path() : fs::absolute(value);
}
fs::path WindowsBuild()
{
    return FromEnvironment("PINEWHISTLE_WINDOWS_BUILD");
}
fs::path WindowsZip()
{
    return FromEnvironment("PINEWHISTLE_WINDOWS_ZIP");
}

// Windows text output ends its lines with \r\n.
std::string WithUnixLineEnds(std::string text)
{
    std::erase(text, '\r');
    return text;
}

// What Wine shows a Linux path as: drive Z: is the Linux root.
std::string WindowsForm(const fs::path& path)
{
    std::string windows = "Z:" + fs::canonical(path).string();
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return windows;
}

int LargestChannelDifference(const Image& a, const Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const Rgb p = a.At(x, y);
            const Rgb q = b.At(x, y);
            largest =
                std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    }
    return largest;
}

// One Xvfb for every test: Wine's services stay on the display the first program opened, so
// each later program must use the same one.
class WineWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() { xvfb = std::make_unique<XvfbServer>(); }
    static void TearDownTestSuite() { xvfb.reset(); }

    // A pinewhistle.exe, started in the working directory.
    ChildProcess& Start(const fs::path& exe, const fs::path& workingDirectory)
    {
        ChildProcess::Options options;
        options.argv = {PINEWHISTLE_WINE_RUN, exe.string()};
        options.workingDirectory = workingDirectory.string();
        options.environment["DISPLAY"] = xvfb->DisplayName();
        options.environment["WAYLAND_DISPLAY"] = std::nullopt;
        options.environment["SDL_VIDEO_DRIVER"] = std::nullopt;
        program.emplace(options);
        return *program;
    }

    // Unpacks the zip into the test's directory.
    void UnpackZip()
    {
        ChildProcess unpack({{PINEWHISTLE_CMAKE, "-E", "tar", "xf", WindowsZip().string()},
                             directory.Path().string(),
                             {},
                             false});
        ASSERT_EQ(unpack.Wait(kExitTimeout).status, 0) << unpack.Err();
    }

    // Waits for the program's window: the top-level window carries the title and Wine's frame;
    // the client area is the 800 x 600 child inside it, and both texts must have been drawn
    // there. Both stay empty when the program ends or the time runs out first.
    static void WaitForDrawnWindow(XConnection& x, ChildProcess& wine,
                                   std::optional<WindowId>& frame, std::optional<WindowId>& client)
    {
        ProgramUnderX::Poll(
            [&] {
                if (!wine.Running()) {
                    return true;
                }
                for (const WindowId window : x.TopLevelWindowsNamed(ProgramUnderX::kTitle)) {
                    const std::optional<XConnection::Geometry> geometry = x.GeometryOf(window);
                    if (!geometry || !geometry->viewable) {
                        continue;
                    }
                    for (const ChildWindow& child : ChildWindowsOf(xvfb->DisplayName(), window)) {
                        if (child.area.width == kClientWidth &&
                            child.area.height == kClientHeight &&
                            x.Capture(child.id, ProgramUnderX::kOverlayArea).AnyLit() &&
                            x.Capture(child.id, ProgramUnderX::kCaptionArea).AnyLit()) {
                            frame = window;
                            client = child.id;
                            return true;
                        }
                    }
                }
                return false;
            },
            kWindowTimeout);
    }

    static std::unique_ptr<XvfbServer> xvfb;
    TempDirectory directory;
    std::optional<ChildProcess> program;
};

std::unique_ptr<XvfbServer> WineWindowTest::xvfb;

// The caption as the Linux build's program draws it in its own window.
Image LinuxCaption()
{
    ProgramUnderX linux;
    linux.Start();
    const std::optional<WindowId> window = linux.WaitForWindow(kWindowTimeout);
    if (!window) {
        ADD_FAILURE() << "the Linux program showed no window: " << linux.Program().Err();
        return {};
    }
    return linux.X().Capture(*window, ProgramUnderX::kCaptionArea);
}

} // namespace

TEST_F(WineWindowTest, FromTheZipDrawsTheCounterAndTheLinuxCaptionAndExits0OnACloseRequest)
{
    ASSERT_TRUE(fs::is_regular_file(WindowsZip())) << "PINEWHISTLE_WINDOWS_ZIP: " << WindowsZip();
    ASSERT_NO_FATAL_FAILURE(UnpackZip());
    // The zip holds one folder named like itself.
    const fs::path folder = directory.Path() / WindowsZip().stem();
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    XConnection x(xvfb->DisplayName());
    ChildProcess& wine = Start(folder / "pinewhistle.exe", folder);

    std::optional<WindowId> frame;
    std::optional<WindowId> client;
    WaitForDrawnWindow(x, wine, frame, client);
    ASSERT_TRUE(client) << "no 800 x 600 client area with the counter and the caption; stderr: "
                        << wine.Err();

    const Image caption = x.Capture(*client, ProgramUnderX::kCaptionArea);
    const Image expected = LinuxCaption();
    ASSERT_EQ(caption.Width(), expected.Width());
    ASSERT_EQ(caption.Height(), expected.Height());
    ASSERT_TRUE(expected.AnyLit());
    EXPECT_LE(LargestChannelDifference(caption, expected), 1);
    EXPECT_FALSE(x.Capture(*client, ProgramUnderX::kBlackSpot).AnyLit());

    x.RequestClose(*frame);
    const ChildProcess::Exit exit = wine.Wait(kExitTimeout);
    ASSERT_FALSE(exit.timedOut) << "still running after the close request";
    ASSERT_TRUE(exit.exited) << "killed by signal " << exit.status;
    EXPECT_EQ(exit.status, 0) << wine.Err();
    EXPECT_EQ(WithUnixLineEnds(wine.Out()),
              "Current working directory: " + WindowsForm(folder) + "\n");
    EXPECT_EQ(wine.Err(), "");
}

TEST_F(WineWindowTest, InFoldersOfNonAsciiNamesPrintsTheWorkingDirectoryInUtf8)
{
    ASSERT_TRUE(fs::is_regular_file(WindowsZip())) << "PINEWHISTLE_WINDOWS_ZIP: " << WindowsZip();
    ASSERT_NO_FATAL_FAILURE(UnpackZip());
    XConnection x(xvfb->DisplayName());
    // A Latin-1 letter, which a Western code page has but others lack, and Japanese with a
    // snowman, which no single code page holds; Linux names files in UTF-8 bytes.
    for (const char* name : {"J\xC3\xBCrgen", "\xE6\x97\xA5\xE6\x9C\xAC \xE2\x98\x83"}) {
        SCOPED_TRACE(name);
        const fs::path folder = directory.Path() / name;
        fs::copy(directory.Path() / WindowsZip().stem(), folder, fs::copy_options::recursive);
        ChildProcess& wine = Start(folder / "pinewhistle.exe", folder);

        std::optional<WindowId> frame;
        std::optional<WindowId> client;
        WaitForDrawnWindow(x, wine, frame, client);
        ASSERT_TRUE(frame) << "no window with the counter and the caption; stderr: " << wine.Err();
        x.RequestClose(*frame);
        const ChildProcess::Exit exit = wine.Wait(kExitTimeout);
        ASSERT_FALSE(exit.timedOut) << "still running after the close request";
        EXPECT_EQ(exit.status, 0) << wine.Err();
        EXPECT_EQ(WithUnixLineEnds(wine.Out()),
                  "Current working directory: " + WindowsForm(folder) + "\n");
    }
}

TEST_F(WineWindowTest, WithoutItsFontExits1WithItsThreeLines)
{
    ASSERT_TRUE(fs::is_regular_file(WindowsBuild() / "pinewhistle.exe"))
        << "PINEWHISTLE_WINDOWS_BUILD: " << WindowsBuild();
    ChildProcess& wine = Start(WindowsBuild() / "pinewhistle.exe", directory.Path());
    const ChildProcess::Exit exit = wine.Wait(kExitTimeout);
    ASSERT_FALSE(exit.timedOut);
    ASSERT_TRUE(exit.exited) << "killed by signal " << exit.status;
    EXPECT_EQ(exit.status, 1);
    EXPECT_EQ(wine.Out(), "");
    EXPECT_THAT(WithUnixLineEnds(wine.Err()),
                testing::MatchesRegex(std::string("Font file not found at path: ") +
                                      ProgramUnderX::kFontPath +
                                      "\nFont konnte nicht geladen werden\n"
                                      "Engine failed to initialize. SDL Error: [^\n]*\n"));
}

TEST_F(WineWindowTest, TheBricksGameFromTheZipDrawsItsTitleStartedFromAnotherFolder)
{
    ASSERT_TRUE(fs::is_regular_file(WindowsZip())) << "PINEWHISTLE_WINDOWS_ZIP: " << WindowsZip();
    ASSERT_NO_FATAL_FAILURE(UnpackZip());
    const fs::path folder = directory.Path() / WindowsZip().stem();
    XConnection x(xvfb->DisplayName());
    // Not its folder: the game finds its fonts, pictures and sounds beside its own file.
    ChildProcess& wine = Start(folder / "bricks.exe", directory.Path());

    // Its 320 x 240 field fills the 640 x 480 client area twice as large: the title's white
    // letters near the top, the field's dark blue in the corner.
    constexpr Area kTitle{240, 32, 160, 80};
    constexpr Area kCorner{4, 470, 6, 6};
    constexpr Rgb kField{16, 20, 40};
    std::optional<WindowId> frame;
    ProgramUnderX::Poll(
        [&] {
            if (!wine.Running()) {
                return true;
            }
            for (const WindowId window : x.TopLevelWindowsNamed("Pinewhistle Bricks")) {
                for (const ChildWindow& child : ChildWindowsOf(xvfb->DisplayName(), window)) {
                    const Image title = x.Capture(child.id, kTitle);
                    const Image corner = x.Capture(child.id, kCorner);
                    if (child.area.width == 640 && child.area.height == 480 &&
                        title.Count(kWhite) > 100 &&
                        corner.Count(kField) == kCorner.width * kCorner.height) {
                        frame = window;
                        return true;
                    }
                }
            }
            return false;
        },
        kWindowTimeout);
    ASSERT_TRUE(frame) << "no 640 x 480 client area with the title; stderr: " << wine.Err();

    x.RequestClose(*frame);
    const ChildProcess::Exit exit = wine.Wait(kExitTimeout);
    ASSERT_FALSE(exit.timedOut) << "still running after the close request";
    EXPECT_EQ(exit.status, 0) << wine.Err();
}

TEST_F(WineWindowTest, TheWorldAndSplitScreenExamplesFromTheZipDrawStartedFromAnotherFolder)
{
    ASSERT_TRUE(fs::is_regular_file(WindowsZip())) << "PINEWHISTLE_WINDOWS_ZIP: " << WindowsZip();
    ASSERT_NO_FATAL_FAILURE(UnpackZip());
    const fs::path folder = directory.Path() / WindowsZip().stem();
    XConnection x(xvfb->DisplayName());
    // A spot of each 800 x 600 client area and its colour there in the first frames: the
    // world's sky above its start (between the text and the minimap), the split screen's
    // divider.
    struct Case {
        const char* exe;
        const char* title;
        Area spot;
        Rgb colour;
    };
    const Case cases[] = {
        {"world.exe", "Pinewhistle world", {300, 60, 8, 8}, {120, 175, 230}},
        {"split.exe", "Pinewhistle split screen", {398, 200, 4, 8}, {20, 24, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exe);
        ChildProcess& wine = Start(folder / c.exe, directory.Path());
        std::optional<WindowId> frame;
        ProgramUnderX::Poll(
            [&] {
                if (!wine.Running()) {
                    return true;
                }
                for (const WindowId window : x.TopLevelWindowsNamed(c.title)) {
                    for (const ChildWindow& child : ChildWindowsOf(xvfb->DisplayName(), window)) {
                        if (child.area.width == kClientWidth &&
                            child.area.height == kClientHeight &&
                            x.Capture(child.id, c.spot).Count(c.colour) ==
                                c.spot.width * c.spot.height) {
                            frame = window;
                            return true;
                        }
                    }
                }
                return false;
            },
            kWindowTimeout);
        ASSERT_TRUE(frame) << "no 800 x 600 client area drawn; stderr: " << wine.Err();
        x.RequestClose(*frame);
        const ChildProcess::Exit exit = wine.Wait(kExitTimeout);
        ASSERT_FALSE(exit.timedOut) << "still running after the close request";
        EXPECT_EQ(exit.status, 0) << wine.Err();
    }
}
