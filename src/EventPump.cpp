// EventPump: SDL's queue emptied into the debug UI, Input and the scene manager, the quit event
// taken.
#include "EventPump.h"

#include "debug/DebugUiHost.h"
#include "pinewhistle/graphics/WindowEvent.h"
#include "pinewhistle/input/Input.h"
#include "pinewhistle/scenes/SceneManager.h"

#include <optional>

namespace pinewhistle {

void EventPump::Pump(SDL_Renderer* logicalRenderer, bool& running)
{
    SDL_Event event;
    // The queue is always emptied: events behind the quit event are still handled.
    while (SDL_PollEvent(&event)) {
        // The debug UI draws in window pixels: it sees the event before the conversion, and
        // what it takes the game never sees.
        if (DebugUiHost::TakeEvent(event)) {
            continue;
        }
        if (logicalRenderer != nullptr) {
            SDL_ConvertEventToRenderCoordinates(logicalRenderer, &event);
        }
        Input::HandleEvent(event);
        if (event.type == SDL_EVENT_QUIT) {
            running = false;
        }
        if (const std::optional<WindowEvent> changed = WindowEvent::From(event)) {
            SceneManager::HandleWindowEvent(*changed);
        }
        SceneManager::HandleEvent(event);
    }
}

} // namespace pinewhistle
