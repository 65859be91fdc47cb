// Minimap: the whole world drawn small into a render target each frame, through a camera of its
// own that fits the world to the target, with the player and the part of the world the main
// view sees; then shown in a corner of the window like a picture.
#pragma once

#include "World.h"

#include <pinewhistle/graphics/Camera2D.h>
#include <pinewhistle/graphics/RenderTarget.h>
#include <pinewhistle/graphics/Renderer.h>

#include <SDL3/SDL_rect.h>

class Minimap {
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 80;

    // Makes the target; false (the engine has said why) when it cannot be made.
    [[nodiscard]] bool Create(pinewhistle::Renderer& renderer);
    // Draws the world into the target: its shapes, the player as a dot and the view's world
    // rectangle seen as an outline.
    void Draw(pinewhistle::Renderer& renderer, const World& world, SDL_FPoint player,
              const SDL_FRect& seen);
    // Shows the target with its top-left corner at (x, y) in screen pixels, framed.
    void Show(pinewhistle::Renderer& renderer, float x, float y) const;

private:
    pinewhistle::RenderTarget target;
    pinewhistle::Camera2D camera;
};
