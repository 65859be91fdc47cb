// DebugUi: a game's calls into the debug UI, on the state the engine's frame keeps.
#include "pinewhistle/debug/DebugUi.h"

#include "debug/DebugUiState.h"

#include <algorithm>

namespace pinewhistle {

// Works for a game on the one DebugUiState that DebugUiHost also uses, so a panel set here is
// drawn by the host's next shown frame.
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
    DebugUiState::Get().Show(shown);
}

bool DebugUi::WantsKeyboard()
{
    // The order matters: GetIO needs a current ImGui context, and the chain stops before it when
    // MakeCurrent finds none.
    return IsShown() && DebugUiState::Get().MakeCurrent() && ImGui::GetIO().WantCaptureKeyboard;
}

bool DebugUi::WantsMouse()
{
    return IsShown() && DebugUiState::Get().MakeCurrent() && ImGui::GetIO().WantCaptureMouse;
}

void DebugUi::SetPanel(const std::string& name, Panel draw)
{
    auto& panels = DebugUiState::Get().panels;
    const auto same = std::find_if(panels.begin(), panels.end(),
                                   [&name](const auto& panel) { return panel.first == name; });
    // An empty function removes the panel, or does nothing for an unknown name. A known name keeps
    // its place in the drawing order.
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
