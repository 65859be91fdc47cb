// SpriteComponent: the current frame drawn where the transform puts it.
#include "pinewhistle/components/SpriteComponent.h"

#include "pinewhistle/graphics/Renderer.h"

namespace pinewhistle {

// Joins an image, an animation and drawing options: Advance moves the animation on, and Draw hands
// the current region to the renderer with the place, turn and scale of the transform it is given.
SpriteComponent::SpriteComponent(ImageHandle picture) : image(std::move(picture)) {}

void SpriteComponent::Advance(float dt)
{
    animation.Advance(dt);
}

SDL_Rect SpriteComponent::CurrentRegion() const
{
    // An animation without frames means the whole image.
    if (animation.FrameCount() > 0) {
        return animation.Frame();
    }
    return SDL_Rect{0, 0, image.GetWidth(), image.GetHeight()};
}

void SpriteComponent::Draw(Renderer& renderer, const TransformComponent& transform) const
{
    if (!image) {
        return;
    }
    ImageDraw how;
    how.region = CurrentRegion();
    how.x = transform.x;
    how.y = transform.y;
    how.rotation = transform.rotation;
    how.scaleX = transform.scaleX;
    how.scaleY = transform.scaleY;
    // Needs the region set above: without an origin of its own, a 32 by 48 frame turns about (16,
    // 24).
    how.origin = origin.value_or(SDL_FPoint{static_cast<float>(how.region->w) / 2.0f,
                                            static_cast<float>(how.region->h) / 2.0f});
    how.flipX = flipX;
    how.flipY = flipY;
    how.tint = tint;
    renderer.DrawImage(image, how);
}

} // namespace pinewhistle
