// A game's start-up settings, through a game built on them (tests/programs/SettingsGame.cpp) on
// SDL's dummy video driver: settings accepted and refused with their lines, fonts, the first
// scene and its refusals, a second start-up.
#include "ChildProcess.h"
#include "TempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Describes one run of the settings game without starting it. The test's arguments go after the
// program's path, and SDL is told to use its dummy video driver so that no display is needed. Only
// the directory's path is copied into the options, so the TempDirectory has to outlive the process
// started from them.
ChildProcess::Options GameIn(const TempDirectory& dir, const std::vector<std::string>& arguments)
{
    ChildProcess::Options options;
    options.argv = {PINEWHISTLE_SETTINGS_GAME};
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    options.workingDirectory = dir.Path().string();
    options.environment["SDL_VIDEO_DRIVER"] = "dummy";
    return options;
}

// What is left of a run once its process object and directory are gone. RunGame copies both
// outputs in here, so a test can examine them after the clean-up.
struct GameRun {
    ChildProcess::Exit exit;
    std::string out;
    std::string err;
};

// A file the working directory holds for a run: its path there and its bytes.
struct PlacedFile {
    std::string path;
    std::string bytes;
};

// Runs the game in a fresh working directory that holds Assets/fonts/Roboto-Bold.ttf unless
// told otherwise, and the files given.
GameRun RunGame(const std::vector<std::string>& arguments, bool fontInWorkingDirectory = true,
                const std::vector<PlacedFile>& files = {})
{
    // Declared before the game so that it is destroyed after it: locals go in reverse order, and
    // the game's working directory has to stay while the process object exists.
    TempDirectory dir;
    if (fontInWorkingDirectory) {
        // Having the file there registers nothing. A run gets a font only through a font=
        // argument, whose relative path then finds this copy.
        dir.Copy(ROBOTO_BOLD_FONT, "Assets/fonts/Roboto-Bold.ttf");
    }
    for (const PlacedFile& file : files) {
        dir.Write(file.path, file.bytes);
    }
    // Started only after the font and the files are in place, since the game looks for them during
    // its start-up.
    ChildProcess game(GameIn(dir, arguments));
    GameRun run;
    // Waited for before the outputs are taken, so they are those of the whole run. The limit of 20
    // s keeps a game that never quits from holding up the suite.
    run.exit = game.Wait(20s);
    run.out = game.Out();
    run.err = game.Err();
    return run;
}

// The first line of standard error, and whether main's own line follows it.
std::string FirstLine(const std::string& text)
{
    // Text without a line break comes back whole: find then gives npos, and substr cuts that down
    // to the length there is. Empty text gives an empty line.
    return text.substr(0, text.find('\n'));
}

// A plain search at any position, not bound to line starts. An empty part is found in every text,
// so a caller for whom empty means "nothing printed" has to compare for equality instead.
bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A start-up that must fail. The line is compared with the whole first line of standard error, so
// it has to be complete and without its line break.
struct Refusal {
    const char* name;
    std::vector<std::string> arguments;
    std::string line;
};

// Several rows sit just outside a limit their message names: a width of 16385 against 16384, a
// rate of 0.001 against 0.01. Infinity and zero have rows of their own, because a check of one end
// of a range would let the other end through. The expected text also fixes how numbers are
// printed, such as 1e+09 for 1e9.
const Refusal kRefusals[] = {
    {"zero width",
     {"size=0x600"},
     "Window size 0 x 600 refused: width and height must be 1 or more"},
    {"negative height",
     {"size=800x-1"},
     "Window size 800 x -1 refused: width and height must be 1 or more"},
    {"wider than the largest texture",
     {"size=16385x600"},
     "Window size 16385 x 600 refused: the renderer's largest texture is 16384 x 16384"},
    {"larger than any texture, refused before the window is made",
     {"size=100000x100000"},
     "Window size 100000 x 100000 refused: the renderer's largest texture is 16384 x 16384"},
    {"target rate infinite",
     {"pacing=rate:inf"},
     "Target frame rate inf refused: from 0.01 to 10000 frames a second"},
    {"target rate of one frame in 1000 s",
     {"pacing=rate:0.001"},
     "Target frame rate 0.001 refused: from 0.01 to 10000 frames a second"},
    {"fixed step infinite", {"fixed=inf"}, "Fixed update step inf s refused: at most 1 second"},
    {"fixed step of 1e9 s", {"fixed=1e9"}, "Fixed update step 1e+09 s refused: at most 1 second"},
    {"presentation mode past the enum",
     {"logical=320x200:99"},
     "Logical presentation mode 99 refused: not one of SDL_RendererLogicalPresentation's"},
    {"target rate zero", {"pacing=rate:0"}, "Target frame rate 0 refused: it must be more than 0"},
    {"target rate negative",
     {"pacing=rate:-30"},
     "Target frame rate -30 refused: it must be more than 0"},
    {"fixed step zero",
     {"fixed=0"},
     "Fixed update step 0 s refused: it must be more than 0 seconds"},
    {"no step per frame", {"fixed=0.01", "maxsteps=0"}, "Updates per frame 0 refused: at least 1"},
    {"delta limit negative",
     {"clamp=-1"},
     "Delta time limit -1 s refused: it must be more than 0 seconds"},
    {"logical size with one side",
     {"logical=320x0:letterbox"},
     "Logical size 320 x 0 refused: both 0 (window pixels) or both 1 or more"},
    {"overlay size zero", {"overlaysize=0"}, "Overlay text size 0 refused: it must be 1 or more"},
    {"font without a name",
     {"font==Assets/fonts/Roboto-Bold.ttf"},
     "Font at path Assets/fonts/Roboto-Bold.ttf refused: its name is empty"},
    {"font file missing",
     {"font=Roboto=Assets/fonts/Missing.ttf"},
     "Font \"Roboto\" not loaded from Assets/fonts/Missing.ttf: no regular file there"},
    {"a font that is no font",
     {"font=Roboto=" PINEWHISTLE_SOURCE_DIR "/examples/images/ball.png"},
     "Font \"Roboto\" not loaded from " PINEWHISTLE_SOURCE_DIR
     "/examples/images/ball.png: not a usable font (damaged, or not TrueType/OpenType)"},
    {"the overlay shown in a font not registered",
     {"overlay=1"},
     "Overlay font \"Roboto\" refused: no font of that name is registered"},
    {"icon file missing",
     {"icon=Assets/missing.png"},
     "Window icon refused: Assets/missing.png: no regular file there"},
};

} // namespace

// Every refusal has to take the same way out: its own line first on standard error, then main's
// failure line, exit status 1 and no scene entered.
TEST(EngineSettings, RefusedWithOneLineThroughTheStartUpFailure)
{
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.name);
        const GameRun run = RunGame(refusal.arguments);
        // The status is compared only once the game is known to have exited by itself. ASSERT
        // leaves the whole test, so a game that hangs or crashes also ends the rows after it.
        ASSERT_TRUE(run.exit.exited);
        EXPECT_EQ(run.exit.status, 1);
        EXPECT_EQ(FirstLine(run.err), refusal.line);
        // The line break in front makes main's message begin a line of its own. The text after
        // "SDL Error: " is left open.
        EXPECT_TRUE(Contains(run.err, "\nEngine failed to initialize. SDL Error: ")) << run.err;
        EXPECT_FALSE(Contains(run.out, "enter")) << "no scene may start: " << run.out;
    }
}

// A start-up that must succeed. The outLines are each looked for anywhere in the output, in no
// particular order. An empty errPart demands an empty standard error, while any other only has to
// occur in it.
struct Acceptance {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> outLines;
    std::string errPart;
};

// The retry rows expect success although their errPart is a refusal: the first Init fails and
// prints it, the second starts the game, and the process ends with status 0. Their "windows after
// it 0" line shows that the failed attempt left no window behind before the second began.
const Acceptance kAcceptances[] = {
    {"defaults: no font, no overlay, the window of the program, gamepads and text input",
     {},
     {"windows 1", "gamepads started, text input on", "title Pinewhistle", "size 800x600", "enter"},
     ""},
    {"neither gamepads nor text input, as the program",
     {"gamepads=0", "textinput=0"},
     {"gamepads off, text input off"},
     ""},
    {"title and size of the game's",
     {"title=Moor Run", "size=320x200"},
     {"title Moor Run", "size 320x200"},
     ""},
    {"an empty title", {"title="}, {"title ", "size 800x600"}, ""},
    {"an icon, which the dummy driver cannot show",
     {"icon=" PINEWHISTLE_SOURCE_DIR "/examples/images/ball.png"},
     {"enter"},
     "Window icon not set: "},
    {"no font registered: text reports its missing font",
     {"do=1:text"},
     {"enter"},
     "Font not found!"},
    {"a hidden overlay switched on without its font is not drawn, without a line",
     {"do=1:key:224", "do=1:key:226", "do=1:key:5"},
     {"enter"},
     ""},
    {"the font and the overlay, without a line",
     {"font=Roboto=Assets/fonts/Roboto-Bold.ttf", "overlay=1"},
     {"enter"},
     ""},
    {"an Init after a successful one is refused and the window stays one",
     {"init=twice"},
     {"second init refused", "windows 1", "enter"},
     "Engine already initialized: a second Init is refused and changes nothing"},
    {"an Init after a failed one starts again with one window",
     {"init=retry"},
     {"first init failed", "windows 1", "enter"},
     "Font \"Missing\" not loaded from no-such-folder/no-such-font.ttf: no regular file there"},
    {"an Init after a refused first scene starts again, the refused one's window and devices "
     "gone",
     {"init=retry-scene"},
     {"first init failed", "windows after it 0, gamepads off, text input off", "windows 1",
      "gamepads started, text input on", "enter"},
     "First scene refused: not yet\n"},
    {"an Init after a throwing first-scene factory starts again",
     {"init=retry-throw"},
     {"first init failed", "windows after it 0, gamepads off, text input off", "windows 1",
      "gamepads started, text input on", "enter"},
     "First scene refused: thrown\n"},
};

TEST(EngineSettings, AcceptedSettingsStartTheGame)
{
    for (const Acceptance& acceptance : kAcceptances) {
        SCOPED_TRACE(acceptance.name);
        const GameRun run = RunGame(acceptance.arguments);
        ASSERT_TRUE(run.exit.exited);
        EXPECT_EQ(run.exit.status, 0) << run.err;
        for (const std::string& line : acceptance.outLines) {
            // The added line break keeps a longer value from matching: "windows 1" is sought as
            // "windows 1\n", which "windows 10\n" does not contain. A line ending in a space, as
            // "title " does, is sought as it stands. Calling back() needs a line of at least one
            // character, so outLines may hold no empty string.
            EXPECT_TRUE(Contains(run.out, line + (line.back() == ' ' ? "" : "\n"))) << line;
        }
        // Kept apart from the search below, which would accept any output for an empty part.
        if (acceptance.errPart.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_TRUE(Contains(run.err, acceptance.errPart)) << run.err;
        }
    }
}

TEST(EngineSettings, FirstSceneIsTheGamesOwnAndNoGameSceneRuns)
{
    // Without Roboto a GameScene would log its caption's missing font every frame.
    const GameRun run = RunGame({"frames=3"});
    ASSERT_TRUE(run.exit.exited);
    EXPECT_EQ(run.exit.status, 0);
    EXPECT_TRUE(Contains(run.out, "enter\n"));
    // The font file lies in the working directory but no argument registers it, so three frames
    // without a line on standard error show that nothing tried to draw with it.
    EXPECT_EQ(run.err, "");
}

TEST(EngineSettings, FontsFoundBesideTheProgramFromAnyWorkingDirectory)
{
    // The working directory holds no Assets/; the game's own folder does.
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::string errStart;
    };
    // The second row is the control: the same font argument without assets=program has to fail,
    // which shows that the first row's font came from the program's folder and not from the
    // working directory.
    const Case cases[] = {
        {"beside the program",
         {"assets=program", "font=Roboto=Assets/fonts/Roboto-Bold.ttf"},
         0,
         ""},
        {"the working directory",
         {"font=Roboto=Assets/fonts/Roboto-Bold.ttf"},
         1,
         "Font \"Roboto\" not loaded from Assets/fonts/Roboto-Bold.ttf: no regular file there\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const GameRun run = RunGame(row.arguments, false);
        ASSERT_TRUE(run.exit.exited);
        EXPECT_EQ(run.exit.status, row.status) << run.err;
        // Compares only as many characters as errStart has, so main's failure line may follow. For
        // an empty errStart this is "" against "" and always holds, hence the separate check for
        // the row that succeeds.
        EXPECT_EQ(run.err.substr(0, row.errStart.size()), row.errStart);
        if (row.status == 0) {
            EXPECT_EQ(run.err, "");
        }
    }
}

TEST(EngineSettings, TheEnginesPicturesFollowTheAssetRootFromInitToShutdown)
{
    // The working directory holds no picture; the game's own folder does.
    const GameRun run = RunGame({"assets=program", "picture=Assets/images/ball.png"}, false);
    ASSERT_TRUE(run.exit.exited);
    EXPECT_EQ(run.exit.status, 0) << run.err;
    // Compared whole, so the load tried before Init is the only one that may complain. The same
    // path then has to load without a line once the renderer exists.
    EXPECT_EQ(run.err, "Image \"picture\" not loaded from Assets/images/ball.png: no renderer to "
                       "draw on (before Engine::Init)\n");
    EXPECT_TRUE(Contains(run.out, "picture refused before init\n"));
    EXPECT_TRUE(Contains(run.out, "picture 64x16\n")) << run.out;
    EXPECT_TRUE(Contains(run.out, "picture after shutdown empty\n")) << run.out;
}

TEST(EngineSettings, AFirstSceneThatFailsFailsStartUpWithItsReason)
{
    // Four bytes of a PNG's signature and then nothing: a damaged sprite sheet.
    const std::string damaged("\x89PNG", 4);
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<PlacedFile> files;
        std::string errPart; // before the refusal: what the registry said
        std::string refusal;
        std::vector<std::string> outLines;
    };
    // The last two rows differ only in whether the sheet file is placed. Damaged and missing files
    // must lead to the same refusal, and the registry's own reason after the colon is left open.
    const Case cases[] = {
        {"refused by the factory",
         {"scene=refuse:the level file is missing"},
         {},
         "",
         "First scene refused: the level file is missing",
         {}},
        {"refused without a reason",
         {"scene=refuse:"},
         {},
         "",
         "First scene refused: no reason given",
         {}},
        {"a factory that throws",
         {"scene=throw:out of levels"},
         {},
         "",
         "First scene refused: out of levels",
         {}},
        {"a factory that throws what is no exception",
         {"scene=throw-other"},
         {},
         "",
         "First scene refused: an exception that is no std::exception",
         {}},
        {"an OnEnter that throws: the scene left entered is exited and destroyed",
         {"scene=enter-throws:no music"},
         {},
         "",
         "First scene refused: no music",
         {"enter", "exit", "destroyed"}},
        {"a damaged sprite sheet",
         {"sheet=Assets/images/sheet.png"},
         {{"Assets/images/sheet.png", damaged}},
         "Image \"sheet\" not loaded from Assets/images/sheet.png: ",
         "First scene refused: the sprite sheet Assets/images/sheet.png could not be loaded",
         {}},
        {"a missing sprite sheet",
         {"sheet=Assets/images/sheet.png"},
         {},
         "Image \"sheet\" not loaded from Assets/images/sheet.png: ",
         "First scene refused: the sprite sheet Assets/images/sheet.png could not be loaded",
         {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const GameRun run = RunGame(row.arguments, true, row.files);
        ASSERT_TRUE(run.exit.exited);
        EXPECT_EQ(run.exit.status, 1);
        // Holds for any output where errPart is empty, so it tests something only in the two
        // sprite sheet rows.
        EXPECT_TRUE(Contains(run.err, row.errPart)) << run.err;
        // Searched as one piece, so the refusal has to end exactly there and main's line has to
        // follow it directly, with nothing printed in between.
        EXPECT_TRUE(Contains(run.err, row.refusal + "\nEngine failed to initialize. SDL Error: "))
            << run.err;
        // Joined and compared for equality, so order and completeness count here. A row without
        // outLines demands an empty output, and the throwing OnEnter demands exactly
        // "enter\nexit\ndestroyed\n".
        std::string out;
        for (const std::string& line : row.outLines) {
            out += line + "\n";
        }
        EXPECT_EQ(run.out, out) << "no scene runs, none is left entered";
    }
}

// The counterpart of the two failing sheet rows above: the same argument with a readable picture.
TEST(EngineSettings, AFirstSceneThatLoadsItsSpriteSheetStarts)
{
    const GameRun run = RunGame({"sheet=" PINEWHISTLE_SOURCE_DIR "/examples/images/ball.png"});
    ASSERT_TRUE(run.exit.exited);
    EXPECT_EQ(run.exit.status, 0) << run.err;
    // One search for both lines, so the sheet has to be loaded before the scene is entered, with
    // no other output between them.
    EXPECT_TRUE(Contains(run.out, "sheet loaded\nenter\n")) << run.out;
    EXPECT_EQ(run.err, "");
}
