// A gamepad made with SDL's virtual joysticks: plugged in, pressed, moved and unplugged through
// SDL's own calls, so that its events take the path a real controller's do.
#pragma once

#include <SDL3/SDL.h>

#include <string>

class VirtualGamepad {
public:
    struct Options {
        std::string name = "Virtual Gamepad";
        bool rumble = true;
    };

    // Plugs it in: SDL queues its added event. The joystick subsystem must be running.
    explicit VirtualGamepad(Options options);
    VirtualGamepad() : VirtualGamepad(Options{}) {}
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    SDL_JoystickID Id() const { return id; }
    // The new state reaches SDL's event queue at its next event pump.
    void Button(SDL_GamepadButton button, bool down);
    void Axis(SDL_GamepadAxis axis, Sint16 value);
    void Unplug();

    // The motor strengths of the last rumble SDL asked for.
    Uint16 RumbleLow() const { return rumbleLow; }
    Uint16 RumbleHigh() const { return rumbleHigh; }

private:
    static bool SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high);

    std::string name;
    SDL_JoystickID id = 0;
    SDL_Joystick* joystick = nullptr;
    Uint16 rumbleLow = 0;
    Uint16 rumbleHigh = 0;
};
