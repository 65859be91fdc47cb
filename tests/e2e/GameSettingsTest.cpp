// A game's start-up settings as the X server sees them: the title and size it chose, a window
// it keeps at one size, a resize reaching its scene, fullscreen from the start in the window
// manager hints. The game is tests/programs/SettingsGame.cpp, run until the test ends.
#include "ProgramUnderX.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

TestedProgram SettingsGame(const std::string& title, std::vector<std::string> arguments)
{
    TestedProgram game;
    game.binary = PINEWHISTLE_SETTINGS_GAME;
    game.blackSpot = {4, 4, 8, 8};
    game.title = title;
    arguments.push_back("title=" + title);
    arguments.push_back("frames=0");
    game.arguments = std::move(arguments);
    return game;
}

// The game started on its own display, a few frames presented, and its window: by then SDL has
// made the window it keeps (creating the renderer can replace the first one) in the shape it
// asked for, and what the test changes stays.
class GameSettingsTest : public ::testing::Test {
protected:
    WindowId Start(ProgramUnderX& session)
    {
        session.Start();
        ChildProcess& game = session.Program();
        EXPECT_TRUE(
            game.WaitUntil([&] { return game.Out().find("\nframe 3 ") != std::string::npos; }, 30s))
            << "stderr: " << game.Err();
        const std::optional<WindowId> shown = session.WaitForWindow(30s);
        EXPECT_TRUE(shown) << "stderr: " << game.Err();
        return shown.value_or(0);
    }
};

} // namespace

TEST_F(GameSettingsTest, TheIconIsTheGamesPicture)
{
    ProgramUnderX session(
        SettingsGame("Iconic", {"icon=" PINEWHISTLE_SOURCE_DIR "/examples/images/ball.png"}));
    const WindowId window = Start(session);
    ASSERT_NE(window, 0u);
    const std::optional<std::pair<long, long>> icon = session.X().IconSize(window);
    ASSERT_TRUE(icon) << "no _NET_WM_ICON";
    EXPECT_EQ(*icon, std::make_pair(64L, 16L)) << "the picture's own size";
}

TEST_F(GameSettingsTest, TitleAndSizeOfTheGamesOwn)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool resizable;
    };
    const Case cases[] = {
        {"resizable", {"size=640x360"}, true},
        {"one size", {"size=640x360", "resizable=0"}, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ProgramUnderX session(SettingsGame("Moor Run ä", row.arguments));
        const WindowId window = Start(session);
        ASSERT_NE(window, 0u);
        EXPECT_EQ(session.X().TopLevelWindowsNamed("Moor Run ä").size(), 1u);
        const std::optional<XConnection::Geometry> geometry = session.X().GeometryOf(window);
        ASSERT_TRUE(geometry);
        EXPECT_EQ(geometry->width, 640);
        EXPECT_EQ(geometry->height, 360);
        const std::optional<XConnection::SizeLimits> limits = session.X().NormalHints(window);
        ASSERT_TRUE(limits);
        // A window of one size pins both limits to it; a resizable one lets them apart.
        const bool pinned = limits->minimum && limits->maximum && limits->minimum->width == 640 &&
                            limits->maximum->width == 640 && limits->minimum->height == 360 &&
                            limits->maximum->height == 360;
        EXPECT_EQ(pinned, !row.resizable);
    }
}

TEST_F(GameSettingsTest, AResizeReachesTheScene)
{
    ProgramUnderX session(SettingsGame("Resized", {}));
    const WindowId window = Start(session);
    ASSERT_NE(window, 0u);
    // Asked again while it has not arrived: on a loaded machine a configure of SDL's own may
    // still be on its way and undo the first.
    EXPECT_TRUE(session.Program().WaitUntil(
        [&] {
            if (session.Program().Out().find("window resized 700x500\n") != std::string::npos) {
                return true;
            }
            session.X().Resize(window, 700, 500);
            return false;
        },
        20s))
        << session.Program().Out();
}

TEST_F(GameSettingsTest, FullscreenThroughTheWindowManagerHints)
{
    // The test plays the window manager's part for _NET_WM_STATE. Frames are 15 ms or more, so
    // the switches at frames 30 and 60 come well apart.
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<std::string> lines;
        bool fullscreenAtEnd;
    };
    const Case cases[] = {
        {"windowed", {}, {}, false},
        {"fullscreen from the start", {"fullscreen=1"}, {"window entered-fullscreen "}, true},
        {"switched on and off while running",
         {"do=30:fullscreen:1", "do=60:fullscreen:0"},
         {"fullscreen asked", "window entered-fullscreen ", "window left-fullscreen "},
         false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ProgramUnderX session(SettingsGame("Fullscreen", row.arguments));
        session.X().WatchWmStateRequests();
        session.Start();
        ChildProcess& game = session.Program();
        for (const std::string& line : row.lines) {
            EXPECT_TRUE(game.WaitUntil(
                [&] {
                    session.X().ServeWmStateRequests();
                    return game.Out().find(line) != std::string::npos;
                },
                20s))
                << line << " in: " << game.Out();
        }
        const std::optional<WindowId> window = session.WaitForWindow(30s);
        ASSERT_TRUE(window);
        session.X().ServeWmStateRequests();
        EXPECT_EQ(session.X().HasWmState(*window, "_NET_WM_STATE_FULLSCREEN"), row.fullscreenAtEnd);
    }
}
