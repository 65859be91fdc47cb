// The platformer example: a runner that runs, jumps and lands on a level made in the Tiled
// format, taking its coins, the camera following (see PlatformerScene).
#include "PlatformerGame.h"

#include <pinewhistle/Engine.h>

#include <SDL3/SDL_main.h>

int main(int /*argc*/, char* /*argv*/[])
{
    pinewhistle::Engine engine;
    if (!engine.Init(PlatformerSettings({}))) {
        return 1;
    }
    engine.Run();
    engine.Shutdown();
    return 0;
}
