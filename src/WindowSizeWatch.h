// WindowSizeWatch: keeps the window no larger than the renderer's largest texture, also where
// the X server lets a window grow past its size hints.
#pragma once

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_video.h>

namespace pinewhistle {

class WindowSizeWatch {
public:
    // Sets the window's largest size to side × side and watches SDL's events for a resize past
    // it, which it undoes as SDL takes the resize in, before the renderer draws at that size.
    // One watch however often it is started.
    static void Start(SDL_Window* window, int side);

private:
    static bool SDLCALL KeepInsideLimit(void* userdata, SDL_Event* event);
};

} // namespace pinewhistle
