// EventPump: each frame's event pump, which empties SDL's queue into the input tables and the
// active scene and takes the quit event.
#pragma once

#include <SDL3/SDL_render.h>

namespace pinewhistle {

class EventPump {
public:
    // Takes every pending event in order, those behind a quit event too: each goes to the
    // debug UI, which may take it from the game (DebugUiHost::TakeEvent), then to Input,
    // then a quit event clears running, then a window change and the event itself go to the
    // active scene. With a renderer given, the events' positions are first converted to its
    // logical coordinates, the ones a game drawing at a logical size reads the pointer in.
    static void Pump(SDL_Renderer* logicalRenderer, bool& running);
};

} // namespace pinewhistle
