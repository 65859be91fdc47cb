// InputDevices: fans events and frame starts out to the gamepads and the typed text.
#include "input/InputDevices.h"

#include "pinewhistle/input/Gamepads.h"
#include "pinewhistle/input/TextInput.h"

namespace pinewhistle {

void InputDevices::HandleEvent(const SDL_Event& event)
{
    Gamepads::HandleEvent(event);
    TextInput::HandleEvent(event);
}

void InputDevices::BeginFrame()
{
    Gamepads::BeginFrame();
    TextInput::BeginFrame();
}

} // namespace pinewhistle
