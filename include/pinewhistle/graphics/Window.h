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
    /// The same with SDL's window flags of the caller's choice (SDL_WINDOW_RESIZABLE,
    /// SDL_WINDOW_FULLSCREEN, SDL_WINDOW_HIGH_PIXEL_DENSITY, ...).
    [[nodiscard]] bool Create(const char* title, int width, int height, SDL_WindowFlags flags);
    /// Switches between desktop fullscreen and the windowed size; false with SDL's reason in
    /// SDL_GetError() when the window system refuses. The change may arrive a little later:
    /// WindowEvent::Kind::EnteredFullscreen and LeftFullscreen tell when it has.
    [[nodiscard]] bool SetFullscreen(bool fullscreen);
    /// True while the window is fullscreen.
    bool IsFullscreen() const;
    /// The window's size in window coordinates; 0 × 0 without a window.
    void GetSize(int* width, int* height) const;
    /// The window's size in pixels, what the renderer draws into; 0 × 0 without a window.
    void GetPixelSize(int* width, int* height) const;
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
