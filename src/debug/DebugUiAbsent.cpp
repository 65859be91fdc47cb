// DebugUiAbsent: the debug UI of an engine built without it (PINEWHISTLE_DEBUG_UI off): the
// same calls, each doing nothing, so that neither the engine nor a game needs a condition.
#include "debug/DebugUiHost.h"
#include "pinewhistle/debug/DebugUi.h"

namespace pinewhistle {

bool DebugUi::IsCompiledIn()
{
    return false;
}

bool DebugUi::IsShown()
{
    return false;
}

void DebugUi::SetShown(bool /*shown*/) {}

bool DebugUi::WantsKeyboard()
{
    return false;
}

bool DebugUi::WantsMouse()
{
    return false;
}

void DebugUi::SetPanel(const std::string& /*name*/, Panel /*draw*/) {}

void DebugUiHost::Start(SDL_Window* /*window*/, SDL_Renderer* /*renderer*/,
                        const DebugUiSettings& /*settings*/)
{}

void DebugUiHost::Stop() {}

bool DebugUiHost::TakeEvent(const SDL_Event& /*event*/)
{
    return false;
}

void DebugUiHost::Record(const FramePhases& /*phases*/) {}

void DebugUiHost::Draw(Engine& /*engine*/) {}

} // namespace pinewhistle
