// Engine's frame loop on the desktop: one frame after another on this thread, each with its
// wait, until the game stops running.
#include "pinewhistle/Engine.h"

namespace pinewhistle {

void Engine::Run()
{
    showFps = overlay.visible;
    while (isRunning) {
        RunFrame();
    }
}

} // namespace pinewhistle
