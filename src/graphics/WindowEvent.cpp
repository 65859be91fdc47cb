// WindowEvent: SDL's window events a game follows, translated with the window's sizes.
#include "pinewhistle/graphics/WindowEvent.h"

#include <SDL3/SDL_video.h>

namespace pinewhistle {

namespace {

std::optional<WindowEvent::Kind> KindOf(Uint32 type)
{
    switch (type) {
    case SDL_EVENT_WINDOW_RESIZED:
        return WindowEvent::Kind::Resized;
    case SDL_EVENT_WINDOW_FOCUS_GAINED:
        return WindowEvent::Kind::FocusGained;
    case SDL_EVENT_WINDOW_FOCUS_LOST:
        return WindowEvent::Kind::FocusLost;
    case SDL_EVENT_WINDOW_MINIMIZED:
        return WindowEvent::Kind::Minimized;
    case SDL_EVENT_WINDOW_RESTORED:
        return WindowEvent::Kind::Restored;
    case SDL_EVENT_WINDOW_ENTER_FULLSCREEN:
        return WindowEvent::Kind::EnteredFullscreen;
    case SDL_EVENT_WINDOW_LEAVE_FULLSCREEN:
        return WindowEvent::Kind::LeftFullscreen;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<WindowEvent> WindowEvent::From(const SDL_Event& event)
{
    const std::optional<Kind> kind = KindOf(event.type);
    if (!kind) {
        return std::nullopt;
    }
    SDL_Window* window = SDL_GetWindowFromID(event.window.windowID);
    if (window == nullptr) {
        return std::nullopt;
    }
    WindowEvent translated;
    translated.kind = *kind;
    // Sizes are read from the window rather than the event: only a resize carries them, and a
    // game wants them with every change. A failed query leaves them 0.
    SDL_GetWindowSize(window, &translated.width, &translated.height);
    SDL_GetWindowSizeInPixels(window, &translated.pixelWidth, &translated.pixelHeight);
    return translated;
}

} // namespace pinewhistle
