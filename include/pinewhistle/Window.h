/// @class pinewhistle::Window
/// The one SDL window of the process. Its handle is class-wide: every Window object works on it.
#pragma once

#include <SDL3/SDL_video.h>

namespace pinewhistle {

class Window {
public:
    /// Opens a resizable window. The handle is stored even when SDL fails (then it is null);
    /// the reason is left in SDL_GetError().
    [[nodiscard]] bool Create(const char* title, int width, int height);
    /// The class-wide handle; only Destroy releases it.
    SDL_Window* GetSDLWindow() const;
    /// Destroys the window; the handle reads null afterwards.
    void Destroy();
    /// Diagnostic print; the engine never calls it.
    void Draw() const;

private:
    static SDL_Window* sdlWindow;
};

} // namespace pinewhistle
