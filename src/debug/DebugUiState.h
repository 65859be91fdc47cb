// DebugUiState: what the debug UI keeps between frames, shared by the game's calls (DebugUi)
// and the engine's (DebugUiHost): the window and renderer from start-up to shutdown, ImGui's
// context with its two backends once the debug UI has first been shown, whether it is shown,
// its key, the inspector and the game's panels.
#pragma once

#include "debug/DebugUiPlatform.h"
#include "debug/DebugUiRenderer.h"
#include "debug/Inspector.h"
#include "pinewhistle/debug/DebugUi.h"

#include <SDL3/SDL_render.h>
#include <SDL3/SDL_scancode.h>

#include <imgui.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pinewhistle {

// ImGui's context and its backends.
struct DebugUiContext {
    ImGuiContext* imgui = nullptr;
    std::optional<DebugUiPlatform> platform;
    std::optional<DebugUiRenderer> renderer;
};
// From start-up to shutdown. The context is made when the debug UI is first shown, so that
// a game that never shows it pays nothing for it, not even at start-up.
struct DebugUiRunning {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::optional<DebugUiContext> context;
};

struct DebugUiState {
    std::optional<DebugUiRunning> running;
    bool shown = false;
    SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
    bool inspectorShown = true;
    Inspector inspector;
    std::vector<std::pair<std::string, DebugUi::Panel>> panels;

    // The one state of the process; never destroyed, as a game's statics may call DebugUi at
    // exit.
    static DebugUiState& Get();
    // Shows or hides it while running, making the context first; a context that cannot draw
    // says why on SDL's log and leaves it hidden.
    void Show(bool show);
    // Makes the running context ImGui's current one; false without a context.
    bool MakeCurrent() const;
    // Destroys the context, while the renderer still exists.
    void DropContext();

private:
    bool MakeContext();
};

} // namespace pinewhistle
