// WindowIcon: the start-up step that gives the window the game's icon.
#pragma once

#include <SDL3/SDL_video.h>

#include <string>

namespace pinewhistle {

class WindowIcon {
public:
    // Reads and decodes the picture file (found as the assets are) and sets it as the window's
    // icon; an empty path keeps the system's own. A picture that cannot be read is refused with
    // one line on standard error and answers false; a video driver that has no window icons
    // keeps its own after one line in SDL's log.
    [[nodiscard]] static bool Set(SDL_Window* window, const std::string& icon);
};

} // namespace pinewhistle
