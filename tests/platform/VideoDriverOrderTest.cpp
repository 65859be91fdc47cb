// The video drivers SDL is asked for at start-up: SDL's order wherever a Wayland display can
// exist or a driver is named, its other drivers where libwayland would only complain.
#include "platform/VideoDriverOrder.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

using Environment = VideoDriverOrder::Environment;

// The drivers of this platform's SDL build, in its order.
const std::vector<std::string> kLinuxDrivers = {"wayland", "x11", "offscreen", "dummy", "evdev"};
constexpr const char* kWithoutWayland = "x11,offscreen,dummy,evdev";

struct HintCase {
    const char* name;
    Environment environment;
    std::vector<std::string> drivers;
    std::optional<std::string> hint;
};

} // namespace

TEST(VideoDriverOrder, LeavesWaylandOutOnlyWhereNoWaylandDisplayCanExist)
{
    const HintCase cases[] = {
        {"nothing set (a server, CI, a container)", {}, kLinuxDrivers, kWithoutWayland},
        {"a Wayland desktop",
         {nullptr, nullptr, "wayland-0", "/run/user/1000"},
         kLinuxDrivers,
         std::nullopt},
        {"a runtime folder alone (libwayland tries wayland-0 in it)",
         {nullptr, nullptr, nullptr, "/run/user/1000"},
         kLinuxDrivers,
         std::nullopt},
        {"a display by its path, no runtime folder",
         {nullptr, nullptr, "/tmp/wayland-1", nullptr},
         kLinuxDrivers,
         std::nullopt},
        {"a socket handed over", {nullptr, "5", nullptr, nullptr}, kLinuxDrivers, std::nullopt},
        {"a display by its name, no runtime folder",
         {nullptr, nullptr, "wayland-1", nullptr},
         kLinuxDrivers,
         kWithoutWayland},
        {"a relative runtime folder, which libwayland refuses",
         {nullptr, nullptr, "wayland-0", "run/user"},
         kLinuxDrivers,
         kWithoutWayland},
        {"a driver named (SDL_VIDEO_DRIVER or the hint)", {"x11"}, kLinuxDrivers, std::nullopt},
        {"an empty driver name, which SDL reads as none", {""}, kLinuxDrivers, kWithoutWayland},
        {"an SDL without Wayland", {}, {"windows", "offscreen", "dummy"}, std::nullopt},
        {"an SDL with Wayland alone", {}, {"wayland"}, std::nullopt},
    };
    for (const HintCase& hintCase : cases) {
        SCOPED_TRACE(hintCase.name);
        EXPECT_EQ(VideoDriverOrder::HintFor(hintCase.environment, hintCase.drivers), hintCase.hint);
    }
}

// The suite runs on the dummy driver, named through SDL_VIDEO_DRIVER as a user would.
TEST(VideoDriverOrder, ADriverNamedIsTheOneStarted)
{
    ASSERT_TRUE(VideoDriverOrder::InitSdlVideo()) << SDL_GetError();
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
    SDL_Quit();
}

// With nothing to show a window on, SDL's own words, and the next start decides afresh.
TEST(VideoDriverOrder, WithoutAnyDisplaySdlSaysNoVideoDeviceAndKeepsNoHint)
{
    const int count = SDL_GetNumVideoDrivers();
    std::vector<std::string> drivers;
    for (int i = 0; i < count; ++i) {
        drivers.emplace_back(SDL_GetVideoDriver(i));
    }
    if (std::find(drivers.begin(), drivers.end(), "wayland") == drivers.end()) {
        GTEST_SKIP() << "this SDL has no Wayland driver to leave out";
    }
    const std::string driver = SDL_getenv("SDL_VIDEO_DRIVER") ? SDL_getenv("SDL_VIDEO_DRIVER") : "";
    for (const char* variable :
         {"SDL_VIDEO_DRIVER", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR"}) {
        SDL_unsetenv_unsafe(variable);
    }
    EXPECT_FALSE(VideoDriverOrder::InitSdlVideo());
    EXPECT_STREQ(SDL_GetError(), "No available video device");
    EXPECT_EQ(SDL_GetHint(SDL_HINT_VIDEO_DRIVER), nullptr);
    SDL_setenv_unsafe("SDL_VIDEO_DRIVER", driver.c_str(), 1);
}
