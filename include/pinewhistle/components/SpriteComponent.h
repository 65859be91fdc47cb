/// @class pinewhistle::SpriteComponent
/// A picture a GameObject draws, placed by the object's transform (position, rotation in
/// degrees, scale), optionally one frame of an animation at a time. The object advances the
/// animation in its Update and draws the sprite in its Render.
#pragma once

#include "pinewhistle/components/Component.h"
#include "pinewhistle/components/TransformComponent.h"
#include "pinewhistle/graphics/images/ImageHandle.h"
#include "pinewhistle/graphics/images/SpriteAnimation.h"

#include <SDL3/SDL.h>

#include <optional>
#include <utility>

namespace pinewhistle {

class Renderer;

class SpriteComponent : public Component {
public:
    /// Draws the picture of the handle (see ImageHandle: safe to hold after its name is
    /// unloaded); the empty handle draws nothing.
    explicit SpriteComponent(ImageHandle image);

    /// Nothing: the animation needs the frame's dt, which Advance takes.
    void Update() override {}
    /// Nothing: drawing needs the renderer and the transform, which Draw takes.
    void Render() override {}

    /// Moves the animation on by dt seconds.
    void Advance(float dt);
    /// Draws the current frame (the whole picture without an animation) with the origin at the
    /// transform's position, turned by its rotation about the origin and scaled by its scale.
    void Draw(Renderer& renderer, const TransformComponent& transform) const;

    /// The picture drawn.
    const ImageHandle& GetImage() const { return image; }
    /// Draws another picture; the animation stays.
    void SetImage(ImageHandle picture) { image = std::move(picture); }
    /// The part of the picture drawn now, in picture pixels.
    SDL_Rect CurrentRegion() const;

    /// The frames shown; an animation without frames shows the whole picture.
    SpriteAnimation animation;
    /// The point of the frame placed at the transform's position and turned about, in frame
    /// pixels; the frame's centre when unset.
    std::optional<SDL_FPoint> origin;
    /// Multiplies the picture's colours and alpha.
    SDL_Color tint{255, 255, 255, 255};
    /// Mirrors the picture left to right.
    bool flipX = false;
    /// Mirrors the picture top to bottom.
    bool flipY = false;

private:
    ImageHandle image;
};

} // namespace pinewhistle
