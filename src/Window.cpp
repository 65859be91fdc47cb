// Window: wraps SDL_CreateWindow / SDL_DestroyWindow around the class-wide handle.
#include "pinewhistle/Window.h"

#include <iostream>

namespace pinewhistle {

SDL_Window* Window::sdlWindow = nullptr;

bool Window::Create(const char* title, int width, int height)
{
    sdlWindow = SDL_CreateWindow(title, width, height, SDL_WINDOW_RESIZABLE);
    return sdlWindow != nullptr;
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
