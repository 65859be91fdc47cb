// HeadlessGame: a game stepped by the test's frame times, scripted input arriving as a player's
// would, frames read back whole and compared with a golden picture.
#include "ProbeScene.h"

#include <pinewhistle/Window.h>
#include <pinewhistle/systems/Input.h>
#include <pinewhistle/systems/input/Gamepads.h>
#include <pinewhistle/systems/input/TextInput.h>
#include <pinewhistle/testing/GoogleTest.h>
#include <pinewhistle/testing/HeadlessGame.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace pinewhistle;

namespace {

int FirstPlayer()
{
    const std::vector<int> players = Gamepads::Players();
    return players.empty() ? -1 : players.front();
}

SDL_Point WindowSize()
{
    SDL_Point size{};
    SDL_GetWindowSize(Engine::GetWindow()->GetSDLWindow(), &size.x, &size.y);
    return size;
}

} // namespace

TEST(HeadlessGame, FrameTimesAreTheTestsAlone)
{
    HeadlessGame game;
    ASSERT_TRUE(game.Start(ProbeSettings()));
    game.Step(20, 3);
    game.Step(5);
    EXPECT_EQ(ProbeScene::updates, (std::vector<float>{0.02f, 0.02f, 0.02f, 0.005f}));
    EXPECT_EQ(game.FrameNumber(), 4);
    EXPECT_EQ(game.ClockMs(), 65u);
}

TEST(HeadlessGame, ScriptedInputReachesTheGameAtItsFrame)
{
    struct Row {
        const char* name;
        std::function<void(InputScript&, int frame)> script;
        std::function<bool()> seen;
    };
    const std::string typed = "Jürgen ☃";
    const Row rows[] = {
        {"key down", [](InputScript& s, int f) { s.KeyDown(f, SDL_SCANCODE_A); },
         [] { return Input::IsKeyDown(SDL_SCANCODE_A); }},
        {"key up", [](InputScript& s, int f) { s.KeyUp(f, SDL_SCANCODE_A); },
         [] { return !Input::IsKeyDown(SDL_SCANCODE_A) && Input::IsKeyReleased(SDL_SCANCODE_A); }},
        {"mouse motion", [](InputScript& s, int f) { s.MouseMove(f, 30, 40); },
         [] { return Input::GetMouseX() == 30 && Input::GetMouseY() == 40; }},
        {"mouse button", [](InputScript& s, int f) { s.MouseDown(f, SDL_BUTTON_LEFT, 30, 40); },
         [] { return Input::IsMouseButtonDown(SDL_BUTTON_LEFT); }},
        {"typed text", [&typed](InputScript& s, int f) { s.Type(f, typed); },
         [&typed] { return TextInput::GetText() == typed; }},
        {"gamepad button",
         [](InputScript& s, int f) { s.GamepadDown(f, 0, SDL_GAMEPAD_BUTTON_SOUTH); },
         [] { return Gamepads::IsButtonDown(FirstPlayer(), SDL_GAMEPAD_BUTTON_SOUTH); }},
        {"gamepad axis",
         [](InputScript& s, int f) { s.GamepadAxis(f, 0, SDL_GAMEPAD_AXIS_LEFTX, 32767); },
         [] { return Gamepads::GetAxis(FirstPlayer(), SDL_GAMEPAD_AXIS_LEFTX) == 1.0f; }},
        {"window resize", [](InputScript& s, int f) { s.Resize(f, 80, 60); },
         [] { return WindowSize().x == 80 && WindowSize().y == 60; }},
        {"quit", [](InputScript& s, int f) { s.Quit(f); }, [] { return !Engine::isRunning; }},
    };
    // Each row's input at a frame of its own, with a quiet frame before it: nothing is seen early.
    InputScript script;
    int frame = 1;
    for (const Row& row : rows) {
        row.script(script, frame);
        frame += 2;
    }
    HeadlessGame game;
    ASSERT_TRUE(game.Start(ProbeSettings()));
    std::string problem;
    ASSERT_TRUE(game.Play(script, problem)) << problem;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        game.Step(16);
        EXPECT_FALSE(row.seen()) << "seen a frame early";
        game.Step(16);
        EXPECT_TRUE(row.seen());
    }
    EXPECT_FALSE(game.IsRunning());
}

TEST(HeadlessGame, FrameIsTheWholeWindowLetterboxIncluded)
{
    // 200 x 100 showing 100 x 100: the window's (50, 0) is the logical (0, 0), and the pointer
    // reaches the game converted. Each frame moves it, so a frame read late shows. From the
    // second frame: on SDL 3.2's software renderer the first frame of a letterboxed window
    // shows the scene's first fill but not what follows it.
    struct Row {
        float windowX;
        float windowY;
    };
    const Row rows[] = {{50, 0}, {120, 30}, {140, 90}};
    InputScript script;
    for (int frame = 1; frame <= 3; ++frame) {
        script.MouseMove(frame, rows[frame - 1].windowX, rows[frame - 1].windowY);
    }
    EngineSettings settings = ProbeSettings(200, 100);
    settings.presentation = {
        .width = 100, .height = 100, .mode = SDL_LOGICAL_PRESENTATION_LETTERBOX};
    HeadlessGame game;
    ASSERT_TRUE(game.Start(settings));
    std::string problem;
    ASSERT_TRUE(game.Play(script, problem)) << problem;
    game.Step(16);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.windowX);
        game.Step(16);
        FrameImage frame;
        ASSERT_TRUE(game.ReadFrame(frame, problem)) << problem;
        ASSERT_EQ(frame.width, 200);
        ASSERT_EQ(frame.height, 100);
        EXPECT_EQ(frame.Pixel(10, 50)[2], 0) << "the letterbox bar is black";
        const int x = static_cast<int>(row.windowX);
        const int y = static_cast<int>(row.windowY);
        EXPECT_EQ(frame.Pixel(x, y)[0], 255) << "the square at the pointer";
        EXPECT_EQ(frame.Pixel(x + 5, y + 5)[0], 255);
        EXPECT_EQ(frame.Pixel(x + 12, y + 5)[2], x + 12 < 150 ? 90 : 0) << "the scene's blue";
    }
}

TEST(HeadlessGame, ScriptedPlayMatchesItsGolden)
{
    HeadlessGame game;
    ASSERT_TRUE(game.Start(ProbeSettings()));
    std::string problem;
    ASSERT_TRUE(game.Play(InputScript().MouseMove(2, 20, 12), problem)) << problem;
    game.Step(16, 4);
    EXPECT_TRUE(MatchesGolden(game, PINEWHISTLE_KIT_GOLDENS "/pointer-square.png"));
}
