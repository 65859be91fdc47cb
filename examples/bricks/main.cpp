// The brick-breaking game: its settings (its table in the user's preferences folder) and, with
// BRICKS_RECORD naming a file, the play-through recorded there as a replay for a test.
#include "BricksGame.h"

#include <pinewhistle/Engine.h>

#ifdef BRICKS_RECORDING
#include <pinewhistle/testing/ReplayRecorder.h>
#endif

#include <SDL3/SDL_log.h>
#include <SDL3/SDL_main.h>
#include <SDL3/SDL_stdinc.h>

#include <string>

namespace {

void Play(pinewhistle::Engine& engine)
{
#ifdef BRICKS_RECORDING
    if (const char* path = SDL_getenv("BRICKS_RECORD")) {
        pinewhistle::ReplayRecorder recorder;
        recorder.Run(engine);
        std::string problem;
        if (!recorder.GetReplay().Save(path, problem)) {
            SDL_Log("%s", problem.c_str());
        }
        return;
    }
#endif
    engine.Run();
}

} // namespace

int main(int /*argc*/, char* /*argv*/[])
{
    pinewhistle::Engine engine;
    if (!engine.Init(BricksSettings({}))) {
        return 1;
    }
    Play(engine);
    BricksShutdown();
    engine.Shutdown();
    return 0;
}
