// InputDevices: the one place the engine's input hands events and the start of each frame to
// the devices beside the keyboard and mouse tables (gamepads, typed text).
#pragma once

#include <SDL3/SDL.h>

namespace pinewhistle {

class InputDevices {
public:
    // Called for every event Input is given.
    static void HandleEvent(const SDL_Event& event);
    // Called when the frame loop forgets the last pump's edges: at the start of a frame's event
    // pump, before its first event, and with a fixed step after the first Update that took them.
    static void BeginFrame();
};

} // namespace pinewhistle
