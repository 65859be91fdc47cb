// DebugUiState: the debug UI's context made on first show with its backends, and destroyed.
#include "debug/DebugUiState.h"

#include <SDL3/SDL_log.h>

namespace pinewhistle {

DebugUiState& DebugUiState::Get()
{
    static auto* state = new DebugUiState();
    return *state;
}

void DebugUiState::Show(bool show)
{
    if (!running || shown == show || (show && !running->context && !MakeContext())) {
        return;
    }
    shown = show;
    // Keys held in ImGui when it hides would still be held when it shows again.
    MakeCurrent();
    ImGui::GetIO().ClearInputKeys();
}

bool DebugUiState::MakeCurrent() const
{
    if (!running || !running->context) {
        return false;
    }
    ImGui::SetCurrentContext(running->context->imgui);
    return true;
}

bool DebugUiState::MakeContext()
{
    DebugUiContext& context = running->context.emplace();
    context.imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(context.imgui);
    ImGuiIO& io = ImGui::GetIO();
    // The engine writes no files: no imgui.ini, no log file.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendRendererName = "pinewhistle";
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    ImGui::StyleColorsDark();
    context.platform.emplace(running->window);
    context.renderer.emplace(running->renderer);
    if (!context.renderer->Ready()) {
        SDL_Log("Debug UI not shown: it cannot draw on this renderer");
        DropContext();
        return false;
    }
    return true;
}

void DebugUiState::DropContext()
{
    if (!MakeCurrent()) {
        return;
    }
    running->context->renderer.reset();
    running->context->platform.reset();
    ImGui::DestroyContext(running->context->imgui);
    running->context.reset();
    shown = false;
}

} // namespace pinewhistle
