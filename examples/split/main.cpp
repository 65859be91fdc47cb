// The split-screen example: two players, each with a view of their own on one shared arena
// (see SplitScene).
#include "SplitGame.h"

#include <pinewhistle/Engine.h>

#include <SDL3/SDL_main.h>

int main(int /*argc*/, char* /*argv*/[])
{
    pinewhistle::Engine engine;
    if (!engine.Init(SplitSettings({}))) {
        return 1;
    }
    engine.Run();
    engine.Shutdown();
    return 0;
}
