// The order in which SDL_Init tries the video drivers. SDL's own order starts with Wayland, and
// libwayland writes "error: XDG_RUNTIME_DIR is invalid or not set in the environment." to
// standard error wherever it has no folder to find a display in (a server, CI, a container),
// ahead of the program's own lines. Where no Wayland display can exist, SDL is asked for its other
// drivers, in its order; everywhere else, and whenever a driver is named (SDL_VIDEO_DRIVER or
// SDL_HINT_VIDEO_DRIVER, by the user or a test), SDL's choice stays as it is.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pinewhistle {

class VideoDriverOrder {
public:
    // What the choice reads, as SDL and libwayland read it; nullptr where a variable is unset.
    struct Environment {
        const char* driverHint = nullptr;       // the hint, or SDL_VIDEO_DRIVER
        const char* waylandSocket = nullptr;    // WAYLAND_SOCKET
        const char* waylandDisplay = nullptr;   // WAYLAND_DISPLAY
        const char* runtimeDirectory = nullptr; // XDG_RUNTIME_DIR
    };

    // SDL_Init(SDL_INIT_VIDEO) after the choice. On failure SDL's error says why; when none of
    // the drivers asked for could start, it is SDL's own words for that, "No available video
    // device", rather than the list the engine asked for.
    [[nodiscard]] static bool InitSdlVideo();

    // Whether libwayland has a display to connect to: a socket handed over, a display named by
    // an absolute path, or an absolute runtime folder to look for one in (its rule).
    static bool WaylandDisplayCanExist(const Environment& environment);

    // The hint to set before SDL_Init: drivers (SDL's, in its order) less Wayland, comma
    // separated; nullopt leaves SDL's order as it is.
    static std::optional<std::string> HintFor(const Environment& environment,
                                              const std::vector<std::string>& drivers);

private:
    static Environment Current();
    static std::vector<std::string> SdlDrivers();
};

} // namespace pinewhistle
