// Window: wraps SDL_CreateWindow / SDL_DestroyWindow around the class-wide handle.
#include "pinewhistle/graphics/Window.h"

#include <iostream>

namespace pinewhistle {

// Keeps one SDL window handle shared by every Window object. Create fills it, Destroy clears it,
// and while it is null the fullscreen calls answer false and the size calls give 0 by 0.
SDL_Window* Window::sdlWindow = nullptr;

bool Window::Create(const char* title, int width, int height)
{
    return Create(title, width, height, SDL_WINDOW_RESIZABLE);
}

bool Window::Create(const char* title, int width, int height, SDL_WindowFlags flags)
{
    sdlWindow = SDL_CreateWindow(title, width, height, flags);
    return sdlWindow != nullptr;
}

bool Window::SetFullscreen(bool fullscreen)
{
    // SDL may apply the change later, so IsFullscreen can still give the old state just after true
    // is returned.
    return sdlWindow != nullptr && SDL_SetWindowFullscreen(sdlWindow, fullscreen);
}

bool Window::IsFullscreen() const
{
    return sdlWindow != nullptr && (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

namespace {

// Writes through width and height unconditionally, so neither may be null.
void ReadSize(bool (*query)(SDL_Window*, int*, int*), SDL_Window* window, int* width, int* height)
{
    *width = 0;
    *height = 0;
    // Zeroed again on failure, so a partly written size never reaches the caller.
    if (window != nullptr && !query(window, width, height)) {
        *width = 0;
        *height = 0;
    }
}

} // namespace

void Window::GetSize(int* width, int* height) const
{
    ReadSize(SDL_GetWindowSize, sdlWindow, width, height);
}

void Window::GetPixelSize(int* width, int* height) const
{
    ReadSize(SDL_GetWindowSizeInPixels, sdlWindow, width, height);
}

SDL_Window* Window::GetSDLWindow() const
{
    return sdlWindow;
}

void Window::Destroy()
{
    SDL_DestroyWindow(sdlWindow);
    // A destroyed window must not be handed out again.
    sdlWindow = nullptr;
}

void Window::Draw() const
{
    std::cout << "draw to window" << std::flush;
}

} // namespace pinewhistle
