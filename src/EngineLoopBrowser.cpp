// Engine's frame loop in the browser: each frame is a timer callback, so that the page goes
// back to the browser between frames. SDL_Delay without Asyncify would spin on the clock, and a
// page that never returns to the browser is never shown and gets no events.
#include "pinewhistle/Engine.h"

#include <SDL3/SDL_timer.h>

#include <emscripten.h>

namespace pinewhistle {

namespace {

constexpr Uint64 kNsPerMs = 1000000;
// A negative delay asks emscripten_async_call for the browser's next animation frame.
constexpr int kNextAnimationFrame = -1;

// The timer's wait after a frame: the display's next frame with vertical sync, otherwise the
// pacing's wait (the 15 ms sleep unless the game chose otherwise) in whole milliseconds, rounded
// up.
int BrowserDelayMs(bool vsync, Uint64 waitNs)
{
    return vsync ? kNextAnimationFrame : static_cast<int>((waitNs + kNsPerMs - 1) / kNsPerMs);
}

void RunBrowserFrame(void* engine)
{
    Engine& self = *static_cast<Engine*>(engine);
    const Uint64 frameStart = SDL_GetTicksNS();
    self.UpdateAndDraw();
    if (!Engine::isRunning) {
        self.Shutdown();
        return;
    }
    const bool vsync = self.GetFrameSettings().pacing == FramePacing::VSync;
    emscripten_async_call(RunBrowserFrame, engine,
                          BrowserDelayMs(vsync, self.FrameWaitNs(frameStart)));
}

} // namespace

void Engine::Run()
{
    showFps = overlay.visible;
    emscripten_async_call(RunBrowserFrame, this, 0);
    // Leaves main without unwinding its stack: the engine, a local of main, lives on.
    emscripten_exit_with_live_runtime();
}

} // namespace pinewhistle
