// DebugUiState: what the debug UI keeps between frames, shared by the game's calls (DebugUi)
// and the engine's (DebugUiHost): ImGui's context with its two backends while the engine runs,
// whether it is shown, its key, the inspector and the game's panels.
#pragma once

#include "debug/DebugUiPlatform.h"
#include "debug/DebugUiRenderer.h"
#include "debug/Inspector.h"
#include "pinewhistle/debug/DebugUi.h"

#include <SDL3/SDL_scancode.h>

#include <imgui.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pinewhistle {

struct DebugUiState {
    // ImGui's context and its backends, from Start to Stop.
    struct Running {
        ImGuiContext* context = nullptr;
        std::optional<DebugUiPlatform> platform;
        std::optional<DebugUiRenderer> renderer;
    };
    std::optional<Running> running;
    bool shown = false;
    SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
    bool inspectorShown = true;
    Inspector inspector;
    std::vector<std::pair<std::string, DebugUi::Panel>> panels;

    // The one state of the process; never destroyed, as a game's statics may call DebugUi at
    // exit.
    static DebugUiState& Get();
};

} // namespace pinewhistle
