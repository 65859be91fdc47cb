/// @struct pinewhistle::EngineSettings
/// What a game chooses at start-up: its window, its fonts, its first scene, the overlay, the
/// frame pacing, the logical size it draws in, the update step and the input devices. Engine::Init
/// checks them and refuses settings it cannot honour with one line.
#pragma once

#include "pinewhistle/scenes/FirstScene.h"
#include "pinewhistle/storage/SaveSettings.h"

#include <SDL3/SDL_render.h>
#include <SDL3/SDL_scancode.h>
#include <SDL3/SDL_stdinc.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pinewhistle {

/// The window a game opens.
struct WindowSettings {
    /// The window's title, UTF-8; empty is allowed.
    std::string title = "Pinewhistle";
    /// The window's width in window coordinates, 1 up to the renderer's largest texture.
    int width = 800;
    /// The window's height in window coordinates, 1 up to the renderer's largest texture.
    int height = 600;
    /// Whether the user may resize the window.
    bool resizable = true;
    /// Desktop fullscreen from the start instead of a window of width × height.
    bool fullscreen = false;
    /// Draw in the display's own pixels on a high-density display (the drawable is then larger
    /// than the window's size).
    bool highPixelDensity = false;
    /// The window's icon: a picture file in any format ImageManager reads, found as the fonts
    /// are (see EngineSettings::assetRoot); empty keeps the system's own. A picture that cannot
    /// be read fails start-up with one line; a video driver without window icons (SDL's dummy
    /// and offscreen drivers, the browser) keeps its own after one line in SDL's log.
    std::string icon;
};

/// A font registered at start-up under a name.
struct FontSource {
    /// The name drawing calls give.
    std::string name;
    /// The file, UTF-8; relative paths follow EngineSettings::assetRoot.
    std::string path;
};

/// Where relative asset paths start.
enum class AssetRoot {
    WorkingDirectory, ///< The process's working directory.
    ProgramFolder,    ///< The folder of the program's own file (SDL_GetBasePath).
};

/// The frames-per-second overlay.
struct OverlaySettings {
    /// Shown when the loop starts (left Ctrl + left Alt + B switch it while held).
    bool visible = false;
    /// The name of the registered font it is drawn in, UTF-8 as every name (a u8"..." name is
    /// taken as Utf8View(name).Chars()). Its digits read the same as UTF-8 and as bytes.
    /// Start-up refuses a font not registered by then when the overlay is shown from the start;
    /// a hidden overlay is not drawn while its font is missing.
    std::string font = "Roboto";
    /// Its pixel height, 1 or more.
    int size = 24;
    /// Its left edge, in the coordinates the game draws in.
    int x = 0;
    /// Its top edge.
    int y = 0;
};

/// How each frame waits before the next.
enum class FramePacing {
    FixedDelay, ///< A sleep of FrameSettings::delayMs after every frame, whatever it took.
    VSync,      ///< Presenting waits for the display's refresh (SDL_SetRenderVSync).
    TargetRate, ///< Each frame sleeps what is left of 1 / FrameSettings::targetFps seconds.
};

/// The frame loop: pacing, update step, input edges and the clear colour.
struct FrameSettings {
    /// The sleep after each frame of the engine's own program, in milliseconds.
    static constexpr Uint32 kDefaultDelayMs = 15;
    /// How frames are paced.
    FramePacing pacing = FramePacing::FixedDelay;
    /// The sleep after each frame with FramePacing::FixedDelay, in milliseconds, 0 or more.
    Uint32 delayMs = kDefaultDelayMs;
    /// The slowest target frame rate.
    static constexpr double kSlowestFps = 0.01;
    /// The fastest target frame rate.
    static constexpr double kFastestFps = 10000.0;
    /// The longest fixed step, in seconds.
    static constexpr float kLongestStep = 1.0f;

    /// Frames per second with FramePacing::TargetRate, kSlowestFps to kFastestFps.
    double targetFps = 60.0;
    /// Seconds of each Update with a fixed step, more than 0 and at most kLongestStep (a step
    /// longer than any frame would run no Update); unset: one Update per frame with
    /// the frame's delta time. With a fixed step a frame runs as many Updates as its time holds
    /// (none, one or several), and the input edges and typed text its pump gathered (see
    /// clearInputEdges, Gamepads, TextInput) reach the first Update that runs after it alone: a
    /// press is seen once, by one step, also in a frame that runs no step. Later Updates of the
    /// frame, and its Render, see none.
    std::optional<float> fixedStep;
    /// With a fixed step, the most Updates one frame makes; time past them is dropped, so that
    /// a long stall cannot make every later frame run late as well. 1 or more.
    int maxStepsPerFrame = 8;
    /// The longest delta time handed on (to Update, or to the fixed step's clock), in seconds,
    /// more than 0; unset: no limit. A stall (a debugger, a dragged window) then counts as this.
    std::optional<float> maxDeltaTime;
    /// Forget the pressed and released edges of keys and mouse buttons (and the wheel's
    /// scroll) at the start of each frame's event pump, so that Input::IsKeyPressed and the
    /// others answer for this frame alone (with a fixed step: for the step that takes them, see
    /// fixedStep): a key tapped once is pressed in one frame. Off, they are kept from the start,
    /// as the engine's own program keeps them. The gamepads' edges and the typed text are this
    /// frame's either way.
    bool clearInputEdges = true;
    /// The colour each frame is cleared to before the scene draws (a window shows no alpha);
    /// under a logical presentation the window round the logical size takes
    /// PresentationSettings::barColor as the frame is presented.
    SDL_Color clearColor{0, 0, 0, 255};
};

/// A logical size the game draws in, scaled to the window (SDL_SetRenderLogicalPresentation).
struct PresentationSettings {
    /// The logical width; 0 together with height 0 draws in window pixels.
    int width = 0;
    /// The logical height.
    int height = 0;
    /// How the logical size fills the window: SDL_LOGICAL_PRESENTATION_LETTERBOX,
    /// SDL_LOGICAL_PRESENTATION_INTEGER_SCALE (pixel art), SDL_LOGICAL_PRESENTATION_STRETCH or
    /// SDL_LOGICAL_PRESENTATION_OVERSCAN; any other value is refused.
    SDL_RendererLogicalPresentation mode = SDL_LOGICAL_PRESENTATION_LETTERBOX;
    /// The colour of the window outside the logical size: the letterbox bars, the border round
    /// an integer scale (Renderer::SetBarColor). Unused without a logical size.
    SDL_Color barColor{0, 0, 0, 255};
};

/// The debug UI and its inspector (see DebugUi), where the engine is built with it.
struct DebugUiSettings {
    /// The key that shows and hides it (an SDL scancode: a place on the keyboard);
    /// SDL_SCANCODE_UNKNOWN gives it no key (DebugUi::SetShown still does). Its presses and
    /// releases go to the debug UI alone.
    SDL_Scancode key = SDL_SCANCODE_F1;
    /// Shown from the first frame.
    bool shown = false;
    /// The inspector's window among the debug UI's; off leaves the game's panels alone.
    bool inspector = true;
};

/// The input devices beside the keyboard and mouse that start-up switches on. Either can still
/// be switched later (Gamepads::Start and Stop, TextInput::Start and Stop).
struct InputSettings {
    /// Start the gamepads (Gamepads::Start) before the first scene. Where SDL has no gamepad
    /// support, one line goes to SDL's log and the game runs without gamepads.
    bool gamepads = true;
    /// Switch text input on for the window (TextInput::Start) before the first scene, so that
    /// TextInput::GetText gives what is typed. SDL advises switching it on only while the player
    /// types where an input method or an on-screen keyboard is in use (either may take keys
    /// away from the key tables while it is on): a game whose text is a name field sets this
    /// off and calls Start and Stop around the field. A refusal is one line in SDL's log; the
    /// game runs without typed text.
    bool textInput = true;
};

struct EngineSettings {
    /// The window.
    WindowSettings window;
    /// The fonts registered at start-up, in order; none is allowed. A font that cannot be
    /// registered fails start-up with one line on standard error naming the font, its file and
    /// why (see FontManager::Load).
    std::vector<FontSource> fonts;
    /// Start-up registers the fonts with the program's stated lines instead
    /// (FontManager::LoadFont's lines, then "Font konnte nicht geladen werden" when one fails).
    /// Only the program's own settings set it.
    bool programLines = false;
    /// Where every relative asset path starts, from Init on: fonts, pictures, sounds, music, the
    /// window icon, gamepad mappings (and Engine::AssetPath's).
    AssetRoot assetRoot = AssetRoot::WorkingDirectory;
    /// Makes the scene that becomes active at the end of start-up, or refuses with a reason
    /// (see FirstScene and Engine::Init); unset: none.
    std::function<FirstScene()> firstScene;
    /// The frames-per-second overlay.
    OverlaySettings overlay;
    /// The frame loop.
    FrameSettings frame;
    /// The logical size the game draws in.
    PresentationSettings presentation;
    /// The input devices switched on at start-up.
    InputSettings input;
    /// The save folder; none by default.
    SaveSettings save;
    /// Load pictures, sounds and fonts again while the game runs, each time the file one was
    /// loaded from changes (see docs/hot-reload.md): a tool for making the game, off by default
    /// in every build, since the engine cannot tell a game's debug build from its release
    /// build; a game turns it on in its own debug build. Each frame looks at 64 of the files in
    /// turn (a thousand cost well under a tenth of a millisecond a frame); a file that has
    /// changed and held still across two looks is loaded again under its name, its handles and
    /// kept text following it; one that no longer loads keeps the old asset after the
    /// registry's one line. In the browser, whose files are packed into the page and never
    /// change, it does nothing but say so in SDL's log.
    bool reloadAssets = false;
    /// The debug UI.
    DebugUiSettings debugUi;

    /// Why the settings cannot be used, as one line without its end; nothing when they can. The
    /// window's largest size is known only once the renderer exists and is checked by Init.
    std::optional<std::string> Problem() const;
};

} // namespace pinewhistle
