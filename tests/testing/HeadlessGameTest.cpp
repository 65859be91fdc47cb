// HeadlessGame: a game stepped by the test's frame times, scripted input arriving as a player's
// would (a tap pressed in one frame), stepping until something holds, sound kept off the
// machine's devices, frames read back whole (clear and bar colours) and compared with a golden
// picture.
#include "ProbeScene.h"
#include "TempDirectory.h"

#include <pinewhistle/graphics/Window.h>
#include <pinewhistle/input/Gamepads.h>
#include <pinewhistle/input/Input.h>
#include <pinewhistle/input/TextInput.h>
#include <pinewhistle/testing/GoogleTest.h>
#include <pinewhistle/testing/HeadlessGame.h>
#include <pinewhistle/testing/SoundCapture.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

using namespace pinewhistle;

namespace {

// Steps a game without a player and checks what game code would see of time, input, sound and
// pixels. The tests share a pattern: start the game from probe settings, hand a script to Play
// where input is needed, step, then ask the static input classes or read the frame back. Script
// frames count from 0, so the steps already run decide which input has arrived. The helpers here
// read the current gamepad player, a colour and the window size in forms the checks can use.
int FirstPlayer()
{
    // Looked up at each call because the scripted gamepad has no player until frames have run; -1
    // stands for none.
    const std::vector<int> players = Gamepads::Players();
    return players.empty() ? -1 : players.front();
}

// SDL_Color has no equality operator; an array has one, and GoogleTest prints its numbers when a
// check fails.
std::array<int, 4> Bytes(SDL_Color color)
{
    return {color.r, color.g, color.b, color.a};
}

// Asks SDL for the size of the real window, so the engine must have been started.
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
    // Milliseconds reach Update as seconds: three steps of 20 give 0.02 and the one of 5 gives
    // 0.005.
    EXPECT_EQ(ProbeScene::updates, (std::vector<float>{0.02f, 0.02f, 0.02f, 0.005f}));
    EXPECT_EQ(game.FrameNumber(), 4);
    // 3 x 20 + 5, with no real time mixed in.
    EXPECT_EQ(game.ClockMs(), 65u);
}

TEST(HeadlessGame, ScriptedInputReachesTheGameAtItsFrame)
{
    struct Row {
        const char* name;
        std::function<void(InputScript&, int frame)> script;
        std::function<bool()> seen;
    };
    // Holds characters of two and three UTF-8 bytes, so text that was cut or converted bytewise
    // would not compare equal.
    const std::string typed = "Jürgen ☃";
    // The order matters, as the rows share one game and its state carries over: key up needs the
    // key held by the row before it, and quit comes last because it ends the run.
    const Row rows[] = {
        {"key down", [](InputScript& s, int f) { s.KeyDown(f, SDL_SCANCODE_A); },
         [] { return Input::IsKeyDown(SDL_SCANCODE_A); }},
        {"key up", [](InputScript& s, int f) { s.KeyUp(f, SDL_SCANCODE_A); },
         [] { return !Input::IsKeyDown(SDL_SCANCODE_A) && Input::IsKeyReleased(SDL_SCANCODE_A); }},
        {"mouse motion", [](InputScript& s, int f) { s.MouseMove(f, 30, 40); },
         [] { return Input::GetMouseX() == 30 && Input::GetMouseY() == 40; }},
        {"mouse button", [](InputScript& s, int f) { s.MouseDown(f, SDL_BUTTON_LEFT, 30, 40); },
         [] { return Input::IsMouseButtonDown(SDL_BUTTON_LEFT); }},
        {"mouse wheel", [](InputScript& s, int f) { s.MouseWheel(f, -1, 2.5f); },
         [] { return Input::GetMouseWheel().x == -1.0f && Input::GetMouseWheel().y == 2.5f; }},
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
    // Row k gets frame 2k + 1, so the ten rows take frames 1, 3, 5 and on to 19, with the even
    // frames quiet.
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
        // The first step of a pair runs the quiet frame and the second the one with the input:
        // frames 0 and 1 for the first row, 2 and 3 for the next. An extra step anywhere would
        // shift the rows after it.
        game.Step(16);
        EXPECT_FALSE(row.seen()) << "seen a frame early";
        game.Step(16);
        EXPECT_TRUE(row.seen());
    }
    EXPECT_FALSE(game.IsRunning());
}

TEST(HeadlessGame, AnInputTappedOnceIsPressedInOneFrame)
{
    struct Row {
        const char* name;
        std::function<void(InputScript&, int frame)> script;
        std::function<bool()> pressed;
        std::function<bool()> released;
        // What the frames from the one before the input's to three after it see.
        std::string seen;
    };
    // In the expected text P is pressed, R released, PR both in the same frame and a dash neither.
    // A press must show in one frame only, even when the key goes down and up within it.
    const Row rows[] = {
        {"a key held for one frame", [](InputScript& s, int f) { s.KeyTap(f, SDL_SCANCODE_A, 1); },
         [] { return Input::IsKeyPressed(SDL_SCANCODE_A); },
         [] { return Input::IsKeyReleased(SDL_SCANCODE_A); }, "- P R - -"},
        {"a key down and up in one frame",
         [](InputScript& s, int f) { s.KeyDown(f, SDL_SCANCODE_B).KeyUp(f, SDL_SCANCODE_B); },
         [] { return Input::IsKeyPressed(SDL_SCANCODE_B); },
         [] { return Input::IsKeyReleased(SDL_SCANCODE_B); }, "- PR - - -"},
        {"a click",
         [](InputScript& s, int f) {
             s.MouseDown(f, SDL_BUTTON_LEFT, 5, 5).MouseUp(f + 1, SDL_BUTTON_LEFT, 5, 5);
         },
         [] { return Input::IsMouseButtonPressed(SDL_BUTTON_LEFT); },
         [] { return Input::IsMouseButtonReleased(SDL_BUTTON_LEFT); }, "- P R - -"},
        {"a gamepad button",
         [](InputScript& s, int f) {
             s.GamepadDown(f, 0, SDL_GAMEPAD_BUTTON_SOUTH)
                 .GamepadUp(f + 1, 0, SDL_GAMEPAD_BUTTON_SOUTH);
         },
         [] { return Gamepads::IsButtonPressed(FirstPlayer(), SDL_GAMEPAD_BUTTON_SOUTH); },
         [] { return Gamepads::IsButtonReleased(FirstPlayer(), SDL_GAMEPAD_BUTTON_SOUTH); },
         "- P R - -"},
    };
    constexpr int kFramesSeen = 5;
    // Frame 0 connects the scripted gamepad; each row's input comes at the second of its frames.
    InputScript script;
    // Row r has its input at frame 2 + 5r: 2, 7, 12 and 17. With frame 0 stepped on its own, the
    // rows watch frames 1 to 5, 6 to 10, 11 to 15 and 16 to 20, so the input falls in the second
    // of each five and the first shows that nothing came early.
    for (int row = 0; row < static_cast<int>(std::size(rows)); ++row) {
        rows[row].script(script, 2 + row * kFramesSeen);
    }
    HeadlessGame game;
    ASSERT_TRUE(game.Start(ProbeSettings()));
    std::string problem;
    ASSERT_TRUE(game.Play(script, problem)) << problem;
    // Runs frame 0 outside the loop, which lines the five-frame groups up with the script.
    game.Step(16);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string seen;
        for (int frame = 0; frame < kFramesSeen; ++frame) {
            game.Step(16);
            const std::string edges =
                std::string(row.pressed() ? "P" : "") + (row.released() ? "R" : "");
            // A space goes before each frame's mark except the first, giving text such as "- P R -
            // -".
            seen += (frame > 0 ? " " : "") + (edges.empty() ? "-" : edges);
        }
        EXPECT_EQ(seen, row.seen);
    }
}

TEST(HeadlessGame, StepUntilSaysWhetherAndWhyNot)
{
    HeadlessGame game;
    ASSERT_TRUE(game.Start(ProbeSettings()));
    std::string problem;
    // The script covers the whole sequence of rows: the key goes down in frame 3 and stays held,
    // and the game quits in frame 30.
    ASSERT_TRUE(game.Play(InputScript().KeyDown(3, SDL_SCANCODE_A).Quit(30), problem)) << problem;
    const std::function<bool()> aHeld = [] { return Input::IsKeyDown(SDL_SCANCODE_A); };
    const std::function<bool()> never = [] { return false; };
    // In order, on one game: each row starts where the one before it stopped.
    struct Row {
        const char* name;
        std::function<bool()> predicate;
        int limit;
        bool cameTrue;
        int framesAfter;
        std::string message;
    };
    // The frame numbers follow from the row before. Frames 0 to 3 bring the key, so 4 have run;
    // five more, 4 to 8, make 9. A limit of 0 and an empty predicate run none, so it stays 9. The
    // last row then runs frames 9 to 30, which is 22 frames, and ends at 31, well short of its
    // limit of 100.
    const Row rows[] = {
        {"true in frame 3", aHeld, 10, true, 4, "true after 4 frames"},
        {"true already: no frame runs", aHeld, 10, true, 4, "true after 0 frames"},
        {"the limit runs out", never, 5, false, 9,
         "not true within 5 frames of 16 ms (frames 4 to 8)"},
        {"a limit of none only asks", never, 0, false, 9,
         "not true at frame 9, and a limit of 0 runs no frame"},
        {"an empty predicate is refused",
         {},
         10,
         false,
         9,
         "no predicate to step until: it is empty"},
        {"the game quits first", never, 100, false, 31,
         "not true when the game quit in frame 30, after 22 of 100 frames"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const testing::AssertionResult result =
            pinewhistle::StepUntil(game, row.predicate, row.limit);
        // The conversion to bool is explicit in AssertionResult, hence the cast.
        EXPECT_EQ(static_cast<bool>(result), row.cameTrue);
        // Shows that stepping stopped at once, with no frame run beyond the one that settled the
        // answer.
        EXPECT_EQ(game.FrameNumber(), row.framesAfter);
        EXPECT_STREQ(result.message(), row.message.c_str());
    }
}

TEST(HeadlessGame, SoundGoesToTheDummyDriverWhateverTheMachineAsksFor)
{
    // As a developer's environment might ask for the desktop's sound server.
    SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "pulseaudio");
    HeadlessGame game;
    ASSERT_TRUE(game.Start(ProbeSettings()));
    // SDL picks its audio driver when this subsystem starts and has no current driver before that,
    // so the test starts it before asking.
    ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_AUDIO)) << SDL_GetError();
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
}

TEST(HeadlessGame, ASoundCaptureKeepsTheDiskDriver)
{
    // Declared first so that it is destroyed last, after the game and the capture that writes into
    // it.
    TempDirectory dir;
    SoundCapture capture;
    std::string problem;
    // The capture has to start before the game: the test is that starting a game afterwards leaves
    // the capture's driver choice alone.
    ASSERT_TRUE(capture.Start((dir.Path() / "played.raw").string(), problem)) << problem;
    HeadlessGame game;
    ASSERT_TRUE(game.Start(ProbeSettings()));
    ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_AUDIO)) << SDL_GetError();
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
}

TEST(HeadlessGame, FramesClearToTheSettingsColoursLetterboxBarsApart)
{
    // 200 x 100 showing 100 x 100: bars at x 0 to 49 and 150 to 199. The scene draws nothing.
    class Blank : public Scene {
    public:
        void Update(float /*dt*/) override {}
        void Render(Renderer& /*renderer*/, TextRenderer& /*text*/) override {}
    };
    EngineSettings settings = ProbeSettings(200, 100);
    settings.firstScene = [] { return std::make_unique<Blank>(); };
    settings.frame.clearColor = {30, 60, 90, 255};
    settings.presentation = {.width = 100,
                             .height = 100,
                             .mode = SDL_LOGICAL_PRESENTATION_LETTERBOX,
                             .barColor = {200, 10, 10, 255}};
    HeadlessGame game;
    ASSERT_TRUE(game.Start(settings));
    game.Step(16);
    FrameImage frame;
    std::string problem;
    ASSERT_TRUE(game.ReadFrame(frame, problem)) << problem;
    // The outermost and innermost columns of both bars, so a bar one pixel too narrow or too wide
    // is caught.
    for (const int x : {0, 49, 150, 199}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Bytes(frame.Pixel(x, 50)), (Bytes({200, 10, 10, 255}))) << "a bar";
    }
    // Both edge columns and the middle, in the top row: the area fills the full height, with no
    // bars above or below.
    for (const int x : {50, 100, 149}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Bytes(frame.Pixel(x, 0)), (Bytes({30, 60, 90, 255}))) << "the logical area";
    }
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
    // Script frames start at 1 while the rows start at 0; frame 0 is left without input and is
    // stepped before the loop.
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
        // x 10 lies in the left bar, which spans 0 to 49; the scene's background has a blue of 90,
        // so 0 means that it did not spill over.
        EXPECT_EQ(frame.Pixel(10, 50).b, 0) << "the letterbox bar is black";
        // Pixels are read in window coordinates, so the square is looked for where the pointer was
        // put and not at its logical position, which is 50 less in x.
        const int x = static_cast<int>(row.windowX);
        const int y = static_cast<int>(row.windowY);
        EXPECT_EQ(frame.Pixel(x, y).r, 255) << "the square at the pointer";
        EXPECT_EQ(frame.Pixel(x + 5, y + 5).r, 255);
        // 12 to the right is past the square. For the three rows that is x 62, 132 and 152: the
        // first two show the background and the last is in the right bar, which starts at 150.
        EXPECT_EQ(frame.Pixel(x + 12, y + 5).b, x + 12 < 150 ? 90 : 0) << "the scene's blue";
    }
}

TEST(HeadlessGame, ScriptedPlayMatchesItsGolden)
{
    HeadlessGame game;
    ASSERT_TRUE(game.Start(ProbeSettings()));
    std::string problem;
    ASSERT_TRUE(game.Play(InputScript().MouseMove(2, 20, 12), problem)) << problem;
    // Four steps run frames 0 to 3, so the pointer moved in frame 2 and the picture compared is
    // from the frame after.
    game.Step(16, 4);
    // The macro must expand to a string literal, since the file name is joined to it by placing
    // the two side by side.
    EXPECT_TRUE(MatchesGolden(game, PINEWHISTLE_KIT_GOLDENS "/pointer-square.png"));
}
