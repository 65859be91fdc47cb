// DebugUiHost: the engine's side of the debug UI: its ImGui context from start-up to shutdown,
// the key that shows it, the events it takes from the game, and its frame drawn over the scene.
// Built with the debug UI, or as the stand-in that does nothing (DebugUiAbsent.cpp) without it.
#pragma once

#include "pinewhistle/EngineSettings.h"
#include "pinewhistle/timing/FramePhases.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_render.h>

namespace pinewhistle {

class Engine;

class DebugUiHost {
public:
    // Makes the context for the window and its renderer (neither owned), shown or hidden as the
    // settings say. A context that cannot draw says why on SDL's log and is not made.
    static void Start(SDL_Window* window, SDL_Renderer* renderer, const DebugUiSettings& settings);
    // Destroys the context while the renderer still exists.
    static void Stop();
    // Offers one event, in window coordinates, before the game sees it; true when the game must
    // not see it (the debug UI's key, or input ImGui takes).
    static bool TakeEvent(const SDL_Event& event);
    // Keeps the last frame's phases for the inspector's graph, shown or not.
    static void Record(const FramePhases& phases);
    // While shown: ImGui's frame with the inspector and the game's panels, drawn through the
    // renderer in window pixels.
    static void Draw(Engine& engine);
};

} // namespace pinewhistle
