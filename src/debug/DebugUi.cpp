// DebugUi: a game's calls into the debug UI, on the state the engine's frame keeps.
#include "pinewhistle/debug/DebugUi.h"

#include "debug/DebugUiState.h"

#include <algorithm>

namespace pinewhistle {

DebugUiState& DebugUiState::Get()
{
    static auto* state = new DebugUiState();
    return *state;
}

bool DebugUi::IsCompiledIn()
{
    return true;
}

bool DebugUi::IsShown()
{
    const DebugUiState& state = DebugUiState::Get();
    return state.running && state.shown;
}

void DebugUi::SetShown(bool shown)
{
    DebugUiState& state = DebugUiState::Get();
    if (!state.running || state.shown == shown) {
        return;
    }
    state.shown = shown;
    // Keys held in ImGui when it hides would still be held when it shows again.
    ImGui::SetCurrentContext(state.running->context);
    ImGui::GetIO().ClearInputKeys();
}

bool DebugUi::WantsKeyboard()
{
    const DebugUiState& state = DebugUiState::Get();
    if (!IsShown()) {
        return false;
    }
    ImGui::SetCurrentContext(state.running->context);
    return ImGui::GetIO().WantCaptureKeyboard;
}

bool DebugUi::WantsMouse()
{
    const DebugUiState& state = DebugUiState::Get();
    if (!IsShown()) {
        return false;
    }
    ImGui::SetCurrentContext(state.running->context);
    return ImGui::GetIO().WantCaptureMouse;
}

void DebugUi::SetPanel(const std::string& name, Panel draw)
{
    auto& panels = DebugUiState::Get().panels;
    const auto same = std::find_if(panels.begin(), panels.end(),
                                   [&name](const auto& panel) { return panel.first == name; });
    if (!draw) {
        if (same != panels.end()) {
            panels.erase(same);
        }
    } else if (same != panels.end()) {
        same->second = std::move(draw);
    } else {
        panels.emplace_back(name, std::move(draw));
    }
}

} // namespace pinewhistle
