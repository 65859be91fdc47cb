/// @struct pinewhistle::WindowEvent
/// A change of the game's window that a scene may want to follow: its size, its focus, whether
/// it is minimised or fullscreen.
#pragma once

#include <SDL3/SDL_events.h>

#include <optional>

namespace pinewhistle {

struct WindowEvent {
    /// What happened to the window.
    enum class Kind {
        Resized,           ///< The window has a new size (also after a fullscreen switch).
        FocusGained,       ///< Keyboard focus came to the window.
        FocusLost,         ///< Keyboard focus left the window.
        Minimized,         ///< The window was minimised.
        Restored,          ///< The window came back from being minimised or maximised.
        EnteredFullscreen, ///< The window became fullscreen.
        LeftFullscreen,    ///< The window is windowed again.
    };

    /// What happened.
    Kind kind = Kind::Resized;
    /// The window's size in window coordinates, as the event left it.
    int width = 0;
    /// The height in window coordinates.
    int height = 0;
    /// The window's size in pixels (its drawable size), larger than width on a high-density
    /// display.
    int pixelWidth = 0;
    /// The drawable height in pixels.
    int pixelHeight = 0;

    /// The window event that an SDL event stands for, with the sizes read from its window;
    /// nothing for the events of other kinds and for a window that no longer exists.
    static std::optional<WindowEvent> From(const SDL_Event& event);
};

} // namespace pinewhistle
