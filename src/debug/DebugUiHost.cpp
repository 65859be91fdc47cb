// DebugUiHost: the debug UI's context made and destroyed with the window, its key, the events
// it takes from the game while ImGui wants them, and its frame: the inspector, then the game's
// panels, drawn through the renderer.
#include "debug/DebugUiHost.h"

#include "debug/DebugUiState.h"
#include "pinewhistle/Engine.h"
#include "pinewhistle/input/Input.h"

namespace pinewhistle {

namespace {

bool IsKeyboardEvent(Uint32 type)
{
    return type == SDL_EVENT_KEY_DOWN || type == SDL_EVENT_KEY_UP || type == SDL_EVENT_TEXT_INPUT ||
           type == SDL_EVENT_TEXT_EDITING;
}

bool IsMouseEvent(Uint32 type)
{
    return type == SDL_EVENT_MOUSE_MOTION || type == SDL_EVENT_MOUSE_BUTTON_DOWN ||
           type == SDL_EVENT_MOUSE_BUTTON_UP || type == SDL_EVENT_MOUSE_WHEEL;
}

// A release the game must still see: it holds the key or button, which would stay held.
bool ReleasesWhatTheGameHolds(const SDL_Event& event)
{
    if (event.type == SDL_EVENT_KEY_UP) {
        return Input::IsKeyDown(event.key.scancode);
    }
    if (event.type == SDL_EVENT_MOUSE_BUTTON_UP) {
        return Input::IsMouseButtonDown(event.button.button);
    }
    return false;
}

// The debug UI's key: its presses toggle, and it reaches the game only to be released.
bool TakeKey(DebugUiState& state, const SDL_Event& event)
{
    if (event.type == SDL_EVENT_KEY_DOWN && !event.key.repeat) {
        state.Show(!state.shown);
    }
    return !ReleasesWhatTheGameHolds(event);
}

} // namespace

void DebugUiHost::Start(SDL_Window* window, SDL_Renderer* renderer, const DebugUiSettings& settings)
{
    Stop();
    DebugUiState& state = DebugUiState::Get();
    DebugUiRunning& running = state.running.emplace();
    running.window = window;
    running.renderer = renderer;
    state.key = settings.key;
    state.inspectorShown = settings.inspector;
    state.Show(settings.shown);
}

void DebugUiHost::Stop()
{
    DebugUiState& state = DebugUiState::Get();
    state.DropContext();
    state.running.reset();
    state.shown = false;
}

bool DebugUiHost::TakeEvent(const SDL_Event& event)
{
    DebugUiState& state = DebugUiState::Get();
    if (!state.running) {
        return false;
    }
    const bool isKey = event.type == SDL_EVENT_KEY_DOWN || event.type == SDL_EVENT_KEY_UP;
    if (isKey && state.key != SDL_SCANCODE_UNKNOWN && event.key.scancode == state.key) {
        return TakeKey(state, event);
    }
    if (!state.shown || !state.MakeCurrent()) {
        return false;
    }
    state.running->context->platform->HandleEvent(event);
    const ImGuiIO& io = ImGui::GetIO();
    const bool taken = (IsKeyboardEvent(event.type) && io.WantCaptureKeyboard) ||
                       (IsMouseEvent(event.type) && io.WantCaptureMouse);
    return taken && !ReleasesWhatTheGameHolds(event);
}

void DebugUiHost::Record(const FramePhases& phases)
{
    DebugUiState::Get().inspector.Record(phases);
}

void DebugUiHost::Draw(Engine& engine)
{
    DebugUiState& state = DebugUiState::Get();
    if (!state.shown || !state.MakeCurrent()) {
        return;
    }
    state.running->context->platform->BeginFrame(engine.GetDeltaTime());
    ImGui::NewFrame();
    if (state.inspectorShown) {
        state.inspector.Draw(engine);
    }
    for (const auto& panel : state.panels) {
        panel.second();
    }
    ImGui::Render();
    state.running->context->renderer->Draw(*ImGui::GetDrawData());
}

} // namespace pinewhistle
