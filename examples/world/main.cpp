// The scrolling world example: a bird flown through a world five windows wide, followed by the
// camera, over parallax mountains and hills, with a minimap (see WorldScene).
#include "WorldGame.h"

#include <pinewhistle/Engine.h>

#include <SDL3/SDL_main.h>

int main(int /*argc*/, char* /*argv*/[])
{
    pinewhistle::Engine engine;
    if (!engine.Init(WorldSettings({}))) {
        return 1;
    }
    engine.Run();
    engine.Shutdown();
    return 0;
}
