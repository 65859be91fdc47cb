/// @class pinewhistle::Engine
/// The engine shell: start-up, the frame loop with its timing, the frames-per-second overlay and
/// shutdown, and the process-wide services (window, renderer, font registry, text renderer) that
/// the subsystems and a game share.
#pragma once

#include "pinewhistle/EngineSettings.h"
#include "pinewhistle/FrameWait.h"
#include "pinewhistle/InputEdges.h"
#include "pinewhistle/timing/FixedStep.h"
#include "pinewhistle/timing/FramePhases.h"
#include "pinewhistle/timing/FrameTiming.h"
#include "pinewhistle/timing/TimeControl.h"

#include <SDL3/SDL_stdinc.h>

#include <optional>
#include <string>

/// Everything the engine declares.
namespace pinewhistle {

class FontManager;
class ImageManager;
class Renderer;
class SaveData;
class TextRenderer;
class Window;

class Engine {
public:
    /// The engine's own program's start-up: Init with the program's settings. Declared here
    /// and defined by the program (program/ProgramSettings.cpp), which the library does not
    /// contain: a game calls Init(settings), and one that calls this does not link.
    [[nodiscard]] bool Init();
    /// Runs the start-up steps in order with a game's settings: checks the settings, SDL, the
    /// window, the renderer (with its pacing and logical size), the fonts, the text renderer,
    /// the input devices the settings name (gamepads, text input: a device that cannot start
    /// is one line in SDL's log, not a failure), the first scene. The first failure writes its
    /// line to standard error and answers false.
    ///
    /// Up to the fonts and the window's icon nothing made so far is released; an Init after
    /// such a failure first releases the window and renderer that one left, and starts again.
    /// The first scene's factory (EngineSettings::firstScene) may refuse (FirstScene::Refuse)
    /// or throw, and the first scene's OnEnter may throw: then the line is "First scene
    /// refused: " and the reason (an exception's what()), and Init leaves the engine as it was
    /// before the call, so that another Init can run: no scene active (one whose OnEnter threw
    /// is exited and destroyed, unless its OnExit throws too), the gamepads and text input it
    /// started stopped, every picture unloaded, the window and renderer destroyed, the text
    /// renderer measuring only, the asset root as it was. SDL stays initialised, and the fonts
    /// registered stay registered (registering them again replaces them). No exception leaves Init.
    ///
    /// An Init after a successful one is refused with one line and changes nothing.
    [[nodiscard]] bool Init(const EngineSettings& settings);
    /// Switches the overlay to its setting, then runs one frame after another until SDL's quit
    /// event has been taken or Quit called.
    ///
    /// In the browser (Emscripten) the page must return to the browser between frames, so Run
    /// hands the loop over instead: each frame is UpdateAndDraw followed by a timer (the pacing's
    /// wait; the display's next frame with vertical sync). Run then does not return: it leaves
    /// main at once with main's locals kept alive, so the code after the call never runs, and
    /// the frame that ends the loop calls Shutdown.
    void Run();
    /// One frame: UpdateAndDraw, then the wait the pacing asks for (the 15 ms sleep unless the
    /// game chose otherwise). A frame loop of the game's own calls it; the frame that takes the
    /// quit event clears isRunning.
    void RunFrame();
    /// A frame without its wait: timing, the overlay switch, the event pump, the clear (to the
    /// settings' clear colour), the active scene's update (one, or the fixed step's) and
    /// render, the overlay, present (the bars round a logical size in the settings' bar
    /// colour). For a host that paces frames itself (a browser's frame callback, a benchmark).
    void UpdateAndDraw();
    /// UpdateAndDraw at a tick count the caller keeps, in milliseconds since its own start,
    /// instead of SDL's clock: for a host that steps frames by times of its own (a test's fixed
    /// steps, a recorded play-through's frame times). The counts must not go backwards.
    void UpdateAndDrawAt(Uint64 nowMs);
    /// Nanoseconds still to wait after a frame that began at frameStartNs (SDL_GetTicksNS) with
    /// the pacing chosen at Init: the fixed delay, what is left of the target rate's period, or
    /// 0 with vertical sync, where presenting has waited already.
    Uint64 FrameWaitNs(Uint64 frameStartNs);
    /// The frame loop's settings, as Init took them (the defaults before Init).
    const FrameSettings& GetFrameSettings() const;

    /// The sleep that ends every frame of the engine's own program.
    static constexpr Uint32 kFrameDelayMs = FrameSettings::kDefaultDelayMs;
    /// Unloads every picture of GetImages(), switches text input off, destroys the window and
    /// quits SDL (which stops the gamepads); the renderer and the active scene are left alone.
    void Shutdown();
    /// Ends the frame loop once the current frame has run to its end; callable from anywhere
    /// (a scene's Update, an event hook).
    static void Quit();

    /// The timing step of a frame, at SDL's current tick count.
    void UpdateTiming();
    /// The same arithmetic at a given tick count in milliseconds.
    void UpdateTiming(Uint64 now);
    /// Seconds since the timing step before; the first step counts from tick 0.
    float GetDeltaTime() const;
    /// Frames per second of the last closed half-second window; 0 until one has closed.
    int GetFps() const;
    /// Where the last frame's time went, phase by phase (all 0 before the first frame).
    const FramePhases& GetFramePhases() const;
    /// Pause, one frame's step and the time scale the frame loop follows for the scene's
    /// updates (the inspector's buttons drive the same).
    TimeControl& GetTimeControl();

    /// Draws the frames-per-second figure at the overlay's place (the top-left corner unless the
    /// game chose another).
    void RenderFps();

    /// An asset path as the game's settings place it: a relative path below the program's own
    /// folder with AssetRoot::ProgramFolder, otherwise (and for absolute paths) unchanged. Every
    /// registry (fonts, pictures, sounds, music, the window icon, gamepad mappings) resolves its
    /// paths this way itself; a game asks only to open a file of its own.
    static std::string AssetPath(const std::string& path);

    /// The process-wide services. The renderer and the text renderer are usable once Init has
    /// succeeded; the font registry always (fonts registered before Init stay registered). The
    /// picture registry draws on the renderer from a successful Init until Shutdown (before and
    /// after, every load is refused with its line, and Shutdown unloads every picture: handles
    /// then draw nothing). The window is null before Init. None of them is owned by the caller.
    ///@{
    static Window* GetWindow();
    static Renderer& GetRenderer();
    static FontManager& GetFontManager();
    static ImageManager& GetImages();
    static TextRenderer& GetTextRenderer();
    ///@}

    /// The game's save folder, opened by Init from EngineSettings::save (see SaveData); not open
    /// before Init or when the settings name none.
    static SaveData& GetSaveData();

    /// True from static initialisation; cleared once by the frame loop on SDL's quit event, or
    /// by Quit.
    static bool isRunning;

private:
    FrameTiming timing;
    FramePhases phases;
    TimeControl timeControl;
    // The overlay switch: kept across frames so that each frame can run on its own.
    bool showFps = true;
    // What the loop follows; before Init(settings), the engine's own program's, whose input
    // tables are never cleared.
    FrameSettings frame = [] {
        FrameSettings program;
        program.clearInputEdges = false;
        return program;
    }();
    OverlaySettings overlay = {.visible = true};
    std::optional<FixedStep> fixedStep;
    FrameWait wait;
    bool logicalCoordinates = false;
    InputEdges edges;

    // Start-up has succeeded once: the process's window and scene are in place.
    static bool initialized;

    void ReleaseFailedStart();
    // What an Init found before it began, which a refused first scene hands back.
    struct StartBefore {
        bool assetsBesideProgram;
        bool gamepads;
        bool textInput;
    };
    void UndoStart(const StartBefore& before);
    // The window and its renderer, checked against the renderer's largest texture.
    [[nodiscard]] bool OpenWindow(const WindowSettings& wanted);
    // The text renderer and the pictures on the renderer, the input devices, the save folder.
    void StartServices(const EngineSettings& settings);
    // The first scene, or the refusal that undoes this start-up.
    [[nodiscard]] bool StartFirstScene(const EngineSettings& settings, const StartBefore& before);
    void FollowSettings(const EngineSettings& settings);
    // The scene's updates of one frame, as the time control lets them run; how many ran.
    int UpdateScene();
};

} // namespace pinewhistle
