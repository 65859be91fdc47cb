// A built program on a private X server: an Xvfb of its own, a working directory holding the
// fonts the program opens, a connection that watches and drives the program's window, and the
// program itself once started. Everything is stopped and removed when this object goes, the
// program first, also when a test fails half-way.
#pragma once

#include "ChildProcess.h"
#include "Image.h"
#include "TempDirectory.h"
#include "XConnection.h"
#include "XvfbServer.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The title of the engine's own program's window.
inline constexpr const char* kProgramTitle = "Pinewhistle";

// What the harness must know of a program built on the engine before it starts one: where the
// binary is, which fonts (and pictures) it opens relative to its working directory, where its
// window shows that a frame has been drawn, and the window's title.
struct TestedProgram {
    struct Font {
        std::string source;   // the installed font file
        std::string relative; // where the program opens it
    };
    std::string binary; // empty when this build does not make the program
    std::vector<Font> fonts;
    // Every area holds a lit pixel once the program has presented a complete frame.
    std::vector<Area> drawnAreas;
    // Where the program draws nothing but black in an 800 x 600 window.
    Area blackSpot;
    std::string title = kProgramTitle;
    // Given to the program on its command line.
    std::vector<std::string> arguments = {};
    // Variables set (or, with no value, removed) for the program on top of the harness's own.
    std::map<std::string, std::optional<std::string>> environment = {};
    // Where the program starts; empty: the harness's folder holding the fonts (and pictures).
    std::string workingDirectory = {};
};

class ProgramUnderX {
public:
    // The engine's own program opens an 800 x 600 window with this title; the example games set
    // their own titles and the same size.
    static constexpr const char* kTitle = kProgramTitle;
    static constexpr const char* kFontPath = "Assets/fonts/Roboto-Bold.ttf";
    static constexpr const char* kDejaVuSansBoldPath = "Assets/fonts/DejaVuSans-Bold.ttf";
    // The engine draws the frames-per-second figure's 24 px high texture at the top-left corner
    // of every program's window (at most two digits, as a frame takes 15 ms or more). The width
    // leaves room to spare.
    static constexpr Area kOverlayArea{0, 0, 80, 24};
    // The pinewhistle program draws, on its black background, the 10 px high caption texture at
    // (0, 30) and nothing at all in the window's centre.
    static constexpr Area kCaptionArea{0, 30, 100, 10};
    static constexpr Area kBlackSpot{396, 296, 8, 8};
    // The example games: move draws its line of 20 px yellow text at (10, 560), scenes a panel
    // in the colour of the scene shown with the scene's name on it.
    static constexpr Area kMoveTextArea{10, 560, 300, 30};
    static constexpr Area kScenesPanelArea{200, 200, 400, 200};
    // bounce keeps its balls above y = 570 and draws their count in 20 px white text at
    // (10, 574).
    static constexpr Area kBounceCaptionArea{10, 574, 300, 24};

    // The engine's own program, and the example games by their folder names under examples/.
    static TestedProgram Pinewhistle();
    static TestedProgram MoveExample();
    static TestedProgram ScenesExample();
    static TestedProgram BounceExample();
    // The brick-breaking game, its 640 x 480 window filled by its field from the first frame.
    static TestedProgram BricksExample();
    // The scrolling world and the split screen, each an 800 x 600 window lit from the first
    // frame (sky, grass, the divider).
    static TestedProgram WorldExample();
    static TestedProgram SplitExample();
    // A guide's example (examples/guides/<name>.cpp), titled "Pinewhistle <name>": each draws
    // something in its 800 x 600 window and leaves its bottom-right corner black.
    static TestedProgram Guide(const std::string& name);
    // The guides' examples, by name.
    static const std::vector<std::string>& GuideNames();
    // "pinewhistle", "move", "scenes", "bounce", "bricks", "world", "split" or "guides/<name>";
    // empty for any other name.
    static std::optional<TestedProgram> Named(const std::string& name);

    explicit ProgramUnderX(TestedProgram tested = Pinewhistle());
    ProgramUnderX(const ProgramUnderX&) = delete;
    ProgramUnderX& operator=(const ProgramUnderX&) = delete;

    // The working directory, to change before Start.
    const TempDirectory& Directory() const { return directory; }
    XConnection& X() { return x; }
    // The title of the program's window.
    const std::string& Title() const { return tested.title; }

    // Throws when this build does not make the program.
    void Start();
    ChildProcess& Program() { return *program; }

    // Waits until the program shows a viewable window with its title that has drawn every one of
    // the program's drawn areas; empty when it does not within the timeout or the program ends.
    std::optional<WindowId> WaitForWindow(std::chrono::milliseconds timeout);
    // Paints a spot the program keeps black and waits until a presented frame has covered it:
    // proof of at least one more frame since the call. False at the timeout or the program's end.
    bool WaitForRedraw(WindowId window, const Area& spot, std::chrono::milliseconds timeout);
    bool WaitForRedraw(WindowId window, std::chrono::milliseconds timeout)
    {
        return WaitForRedraw(window, tested.blackSpot, timeout);
    }
    bool OverlayShown(WindowId window);

    // Polls the condition every few milliseconds until it holds (true) or the timeout passes.
    static bool Poll(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

    // What a program under test finds whatever the test's own environment holds: an empty runtime
    // folder of its own (with none, Wayland's client library writes a line of its own to standard
    // error while SDL looks for a Wayland display, as on Debian 13) and, in the sanitizer build,
    // the leak suppressions for the graphics stack (e2e/lsan.supp).
    static void IsolateEnvironment(ChildProcess::Options& options, const TempDirectory& runtime);

private:
    bool Drawn(WindowId window);

    TestedProgram tested;
    // Destroyed from the last up: the program is killed before its display goes away.
    XvfbServer xvfb;
    TempDirectory directory;
    TempDirectory runtimeDirectory;
    XConnection x;
    std::optional<ChildProcess> program;
};
