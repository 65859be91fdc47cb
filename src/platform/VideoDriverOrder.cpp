// VideoDriverOrder: the video drivers SDL_Init tries, decided from the environment before it
// runs and given to SDL through its driver hint for that one call.
#include "platform/VideoDriverOrder.h"

#include <SDL3/SDL.h>

namespace pinewhistle {

namespace {

constexpr const char* kWayland = "wayland";

bool IsAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

} // namespace

bool VideoDriverOrder::InitSdlVideo()
{
    const std::optional<std::string> hint = HintFor(Current(), SdlDrivers());
    // Neither call can be refused here: a hint is set only where no variable or hint names a
    // driver. The hint shapes this start alone; a later one decides afresh.
    if (hint) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEO_DRIVER, hint->c_str(), SDL_HINT_DEFAULT);
    }
    const bool started = SDL_Init(SDL_INIT_VIDEO);
    if (hint) {
        SDL_ResetHint(SDL_HINT_VIDEO_DRIVER);
    }
    if (started) {
        return true;
    }
    // SDL names the list it was given when none of its drivers started; without a list it says
    // "No available video device", and a user who named no driver reads that.
    if (hint && SDL_GetError() == *hint + " not available") {
        SDL_SetError("No available video device");
    }
    return false;
}

bool VideoDriverOrder::WaylandDisplayCanExist(const Environment& environment)
{
    return environment.waylandSocket != nullptr || IsAbsolute(environment.waylandDisplay) ||
           IsAbsolute(environment.runtimeDirectory);
}

std::optional<std::string> VideoDriverOrder::HintFor(const Environment& environment,
                                                     const std::vector<std::string>& drivers)
{
    const bool named = environment.driverHint != nullptr && environment.driverHint[0] != '\0';
    if (named || WaylandDisplayCanExist(environment)) {
        return std::nullopt;
    }
    std::string others;
    bool hasWayland = false;
    for (const std::string& driver : drivers) {
        if (driver == kWayland) {
            hasWayland = true;
        } else {
            others += (others.empty() ? "" : ",") + driver;
        }
    }
    if (!hasWayland || others.empty()) {
        return std::nullopt;
    }
    return others;
}

VideoDriverOrder::Environment VideoDriverOrder::Current()
{
    return {SDL_GetHint(SDL_HINT_VIDEO_DRIVER), SDL_getenv("WAYLAND_SOCKET"),
            SDL_getenv("WAYLAND_DISPLAY"), SDL_getenv("XDG_RUNTIME_DIR")};
}

std::vector<std::string> VideoDriverOrder::SdlDrivers()
{
    std::vector<std::string> drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        drivers.emplace_back(SDL_GetVideoDriver(i));
    }
    return drivers;
}

} // namespace pinewhistle
