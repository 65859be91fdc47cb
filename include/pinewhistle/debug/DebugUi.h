/// @class pinewhistle::DebugUi
/// The engine's debug UI: Dear ImGui drawn over the scene (after it, before the
/// frames-per-second overlay), in window pixels, with the inspector every game gets and the
/// panels a game adds of its own. Hidden until the key of DebugUiSettings::key shows it (or
/// SetShown does); while shown it is fed the events the engine pumps, and takes the keyboard and
/// the mouse from the game while ImGui wants them (its WantCaptureKeyboard and
/// WantCaptureMouse): the game's Input and its scene's OnEvent then see none of those events,
/// except the release of a key or button the game holds, so that nothing stays held.
///
/// Built only with the CMake option PINEWHISTLE_DEBUG_UI (the engine's development presets set
/// it; a release build, and so a shipped game, leaves it out unless asked for). Without it every
/// call here does nothing and IsCompiledIn answers false; a game's own ImGui code goes inside
/// `#if PINEWHISTLE_DEBUG_UI`, which the option defines for the engine's users too.
#pragma once

#include <functional>
#include <string>

namespace pinewhistle {

class DebugUi {
public:
    /// Draws a game's own windows with ImGui's functions, inside ImGui's frame:
    /// ImGui::Begin("Enemies"), ImGui::SliderFloat(...), ..., ImGui::End(), or
    /// ImGui::ShowDemoWindow().
    using Panel = std::function<void()>;

    /// Whether the engine was built with the debug UI.
    static bool IsCompiledIn();
    /// Whether the debug UI is shown now; false before Init and after Shutdown.
    static bool IsShown();
    /// Shows or hides it, as its key does; nothing before Init or without the debug UI.
    static void SetShown(bool shown);
    /// While shown: ImGui wants the keyboard (a text field has focus), so the game gets no keys.
    static bool WantsKeyboard();
    /// While shown: the pointer is over one of ImGui's windows (or drags one), so the game gets
    /// no mouse events.
    static bool WantsMouse();
    /// Adds the panel name (UTF-8), drawn every frame while the debug UI is shown, after the
    /// inspector and the panels added before it; a panel of that name is replaced, and an
    /// empty draw removes it. Panels stay across Init and Shutdown. The name only tells panels
    /// apart: the windows are the panel's own.
    static void SetPanel(const std::string& name, Panel draw);
};

} // namespace pinewhistle
