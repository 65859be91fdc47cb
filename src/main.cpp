// Program entry: start the engine, run its frame loop until the window is closed, shut down.
#include "pinewhistle/Engine.h"

#include <iostream>

int main(int /*argc*/, char* /*argv*/[])
{
    pinewhistle::Engine engine;
    if (!engine.Init()) {
        std::cerr << "Engine failed to initialize. SDL Error: " << SDL_GetError() << "\n";
        return 1;
    }
    engine.Run();
    engine.Shutdown();
    return 0;
}
