// Preloaded into the program by scripts/valgrind-run.sh: every SDL_RenderPresent appends one byte
// to the file named by PINEWHISTLE_FRAME_LOG before SDL's own function runs, so the file's size is
// the number of frames presented so far. RTLD_NEXT finds SDL's definition.
#include <SDL3/SDL.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

extern "C" bool SDL_RenderPresent(SDL_Renderer* renderer)
{
    static const auto present =
        reinterpret_cast<bool (*)(SDL_Renderer*)>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static const int frameLog = [] {
        const char* path = std::getenv("PINEWHISTLE_FRAME_LOG");
        return path == nullptr ? -1 : open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    }();
    if (frameLog >= 0) {
        // A lost count only makes the run longer; the frame itself must go on.
        static_cast<void>(write(frameLog, ".", 1));
    }
    return present(renderer);
}
