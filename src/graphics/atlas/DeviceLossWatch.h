// An event watch on one renderer's device: a GPU renderer whose device was reset or lost keeps
// its textures as objects, but not their pixels, and whatever filled them must fill them again.
#pragma once

#include <SDL3/SDL.h>

#include <atomic>

namespace pinewhistle {

class DeviceLossWatch {
public:
    explicit DeviceLossWatch(SDL_Renderer* renderer)
        : window(SDL_GetWindowID(SDL_GetRenderWindow(renderer)))
    {
        SDL_AddEventWatch(Watch, this);
    }
    ~DeviceLossWatch() { SDL_RemoveEventWatch(Watch, this); }
    DeviceLossWatch(const DeviceLossWatch&) = delete;
    DeviceLossWatch& operator=(const DeviceLossWatch&) = delete;

    // True when the device was reset or lost since the last call. Read before it is taken: a
    // draw asks every time, and a plain load costs less than the exchange.
    bool TakeLoss() { return lost.load(std::memory_order_relaxed) && lost.exchange(false); }

private:
    // Events may be pushed from any thread: the watch only sets the flag.
    static bool SDLCALL Watch(void* userdata, SDL_Event* event)
    {
        auto* watch = static_cast<DeviceLossWatch*>(userdata);
        const bool deviceGone = event->type == SDL_EVENT_RENDER_DEVICE_RESET ||
                                event->type == SDL_EVENT_RENDER_DEVICE_LOST;
        if (deviceGone && event->render.windowID == watch->window) {
            watch->lost = true;
        }
        return true;
    }

    SDL_WindowID window;
    std::atomic<bool> lost{false};
};

} // namespace pinewhistle
