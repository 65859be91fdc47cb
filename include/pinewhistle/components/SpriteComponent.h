/// @class pinewhistle::SpriteComponent
/// A picture an entity draws in place of its square, placed by the entity's transform (position,
/// rotation in degrees, scale), optionally one frame of an animation at a time. The entity
/// advances the animation in its Update and draws the sprite in its Render.
#pragma once

#include "pinewhistle/components/Component.h"
#include "pinewhistle/components/TransformComponent.h"
#include "pinewhistle/systems/images/Image.h"
#include "pinewhistle/systems/images/SpriteAnimation.h"

#include <SDL3/SDL.h>

#include <optional>

namespace pinewhistle {

class Renderer;

class SpriteComponent : public Component {
public:
    /// Draws image, which is not owned (an ImageManager's) and must outlive the component;
    /// null draws nothing.
    explicit SpriteComponent(const Image* image);

    /// Nothing: the animation needs the frame's dt, which Advance takes.
    void Update() override {}
    /// Nothing: drawing needs the renderer and the transform, which Draw takes.
    void Render() override {}

    /// Moves the animation on by dt seconds.
    void Advance(float dt);
    /// Draws the current frame (the whole picture without an animation) with the origin at the
    /// transform's position, turned by its rotation about the origin and scaled by its scale.
    void Draw(Renderer& renderer, const TransformComponent& transform) const;

    /// The picture drawn, or null.
    const Image* GetImage() const { return image; }
    /// Draws another picture (not owned); the animation stays.
    void SetImage(const Image* picture) { image = picture; }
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
    const Image* image;
};

} // namespace pinewhistle
