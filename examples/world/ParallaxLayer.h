// ParallaxLayer: a background painted into a render target once and drawn behind the world,
// moved by a share of the camera's movement (a far layer less than a near one) and repeated
// across the view, so that a strip one and a half windows wide covers a world of any width.
#pragma once

#include <pinewhistle/graphics/Camera2D.h>
#include <pinewhistle/graphics/RenderTarget.h>
#include <pinewhistle/graphics/Renderer.h>

#include <SDL3/SDL_rect.h>

#include <functional>

class ParallaxLayer {
public:
    // Draws the layer's picture into the bound target, width x height pixels; what it draws at
    // x should repeat at x + width, so that the copies meet without a seam.
    using Painter = std::function<void(pinewhistle::Renderer& renderer, float width, float height)>;

    // Makes the target; false (the engine has said why) when it cannot be made.
    [[nodiscard]] bool Create(pinewhistle::Renderer& renderer, int width, int height, float share,
                              Painter painter);
    // Draws the layer, in screen pixels, for a camera over a view of viewSize whose lowest
    // position is lowestY: there its bottom edge meets the view's, and above it the layer
    // sinks by share of the way the camera rose. Painted first when it never was or the device
    // lost its pixels.
    void Draw(pinewhistle::Renderer& renderer, const pinewhistle::Camera2D& camera,
              SDL_FPoint viewSize, float lowestY);

private:
    pinewhistle::RenderTarget target;
    float share = 1.0f;
    Painter painter;
    bool painted = false;
};
