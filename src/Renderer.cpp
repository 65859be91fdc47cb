// Renderer: thin wrapper over SDL's 2D renderer. The results of drawing calls are deliberately
// ignored: a failed draw changes nothing the engine could act on.
#include "pinewhistle/Renderer.h"

#include <iostream>

namespace pinewhistle {

bool Renderer::Init(SDL_Window* window)
{
    sdlRenderer = SDL_CreateRenderer(window, nullptr);
    if (sdlRenderer == nullptr) {
        std::cerr << "Renderer Init Failed: " << SDL_GetError() << std::endl;
        return false;
    }
    return true;
}

void Renderer::Clear()
{
    SDL_SetRenderDrawColor(sdlRenderer, 0, 0, 0, 255);
    SDL_RenderClear(sdlRenderer);
}

void Renderer::DrawRect(int x, int y, int w, int h, SDL_Color color)
{
    SDL_SetRenderDrawColor(sdlRenderer, color.r, color.g, color.b, color.a);
    const SDL_FRect rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                         static_cast<float>(h)};
    SDL_RenderFillRect(sdlRenderer, &rect);
}

void Renderer::DrawTexture(SDL_Texture* texture, int x, int y, int w, int h)
{
    const SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                        static_cast<float>(h)};
    SDL_RenderTexture(sdlRenderer, texture, nullptr, &dst);
}

void Renderer::Present()
{
    SDL_RenderPresent(sdlRenderer);
}

void Renderer::Destroy()
{
    if (sdlRenderer != nullptr) {
        SDL_DestroyRenderer(sdlRenderer);
        sdlRenderer = nullptr;
    }
}

SDL_Renderer* Renderer::GetSDLRenderer() const
{
    return sdlRenderer;
}

int Renderer::MaxTextureSize(SDL_Renderer* renderer)
{
    const Sint64 reported = SDL_GetNumberProperty(SDL_GetRendererProperties(renderer),
                                                  SDL_PROP_RENDERER_MAX_TEXTURE_SIZE_NUMBER, 0);
    return reported > 0 && reported < kMaxTextureSide ? static_cast<int>(reported)
                                                      : kMaxTextureSide;
}

} // namespace pinewhistle
