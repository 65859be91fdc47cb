// Program entry: start the engine with the program's settings (Engine::Init(), defined in
// ProgramSettings.cpp), run its frame loop until the window is closed, shut down.
#include <pinewhistle/Engine.h>

#include <SDL3/SDL_error.h>

#include <csignal>
#include <iostream>

int main(int /*argc*/, char* /*argv*/[])
{
#ifdef SIGPIPE
    // A launcher or log reader that goes away must not end the game: a line written to its
    // closed pipe is lost, nothing more.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    pinewhistle::Engine engine;
    if (!engine.Init()) {
        std::cerr << "Engine failed to initialize. SDL Error: " << SDL_GetError() << "\n";
        return 1;
    }
    engine.Run();
    engine.Shutdown();
    return 0;
}
