// VirtualGamepad: a virtual joystick of gamepad type with every standard button and axis, so
// SDL maps button i to SDL_GamepadButton i and axis i to SDL_GamepadAxis i.
#include "VirtualGamepad.h"

#include <gtest/gtest.h>

#include <utility>

VirtualGamepad::VirtualGamepad(Options options) : name(std::move(options.name))
{
    SDL_VirtualJoystickDesc desc;
    SDL_INIT_INTERFACE(&desc);
    desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
    desc.naxes = SDL_GAMEPAD_AXIS_COUNT;
    desc.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
    desc.name = name.c_str();
    desc.userdata = this;
    desc.Rumble = options.rumble ? &VirtualGamepad::RecordRumble : nullptr;
    id = SDL_AttachVirtualJoystick(&desc);
    EXPECT_NE(id, 0u) << "SDL_AttachVirtualJoystick: " << SDL_GetError();
    // Held only to set the virtual state; the engine opens the gamepad on its own.
    joystick = id != 0 ? SDL_OpenJoystick(id) : nullptr;
    EXPECT_NE(joystick, nullptr) << "SDL_OpenJoystick: " << SDL_GetError();
}

VirtualGamepad::~VirtualGamepad()
{
    Unplug();
}

void VirtualGamepad::Button(SDL_GamepadButton button, bool down)
{
    EXPECT_TRUE(SDL_SetJoystickVirtualButton(joystick, button, down)) << SDL_GetError();
}

void VirtualGamepad::Axis(SDL_GamepadAxis axis, Sint16 value)
{
    EXPECT_TRUE(SDL_SetJoystickVirtualAxis(joystick, axis, value)) << SDL_GetError();
}

void VirtualGamepad::Unplug()
{
    if (joystick == nullptr) {
        return;
    }
    // Quitting the joystick subsystem has unplugged it already.
    if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0) {
        SDL_CloseJoystick(joystick);
        EXPECT_TRUE(SDL_DetachVirtualJoystick(id)) << SDL_GetError();
    }
    joystick = nullptr;
}

bool VirtualGamepad::RecordRumble(void* userdata, Uint16 low, Uint16 high)
{
    auto* self = static_cast<VirtualGamepad*>(userdata);
    self->rumbleLow = low;
    self->rumbleHigh = high;
    return true;
}
