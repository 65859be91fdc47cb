// WindowSizeWatch: the window's largest size, and an event watch that puts a window resized
// past it back inside.
#include "WindowSizeWatch.h"

#include <algorithm>

namespace pinewhistle {

void WindowSizeWatch::Start(SDL_Window* window, int side)
{
    // A window larger than the renderer's largest texture is one its driver may not survive
    // (Mesa's software GL crashes at 32767 x 32767), and costs gigabytes well before that. The
    // results are ignored: where SDL cannot set a limit, the window is as resizable as before.
    SDL_SetWindowMaximumSize(window, side, side);
    SDL_RemoveEventWatch(KeepInsideLimit, nullptr);
    SDL_AddEventWatch(KeepInsideLimit, nullptr);
}

bool WindowSizeWatch::KeepInsideLimit(void* /*userdata*/, SDL_Event* event)
{
    // Without a window manager (or with a tool such as xdotool) the X server grows a window past
    // its size hints.
    if (event->type != SDL_EVENT_WINDOW_RESIZED) {
        return true;
    }
    SDL_Window* resized = SDL_GetWindowFromID(event->window.windowID);
    int maxWidth = 0;
    int maxHeight = 0;
    if (resized != nullptr && SDL_GetWindowMaximumSize(resized, &maxWidth, &maxHeight) &&
        maxWidth > 0 && maxHeight > 0 &&
        (event->window.data1 > maxWidth || event->window.data2 > maxHeight)) {
        SDL_SetWindowSize(resized, std::min(event->window.data1, maxWidth),
                          std::min(event->window.data2, maxHeight));
        SDL_SyncWindow(resized);
    }
    return true;
}

} // namespace pinewhistle
