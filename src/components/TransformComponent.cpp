// TransformComponent: plain per-axis arithmetic without limits.
#include "pinewhistle/components/TransformComponent.h"

namespace pinewhistle {

// Holds a position, a rotation in degrees and a scale that callers change step by step; its Update
// and Render do nothing.
TransformComponent::TransformComponent(float initialX, float initialY, float initialRotation,
                                       float initialScaleX, float initialScaleY)
    : x(initialX), y(initialY), rotation(initialRotation), scaleX(initialScaleX),
      scaleY(initialScaleY)
{}

void TransformComponent::Update() {}

void TransformComponent::Render() {}

void TransformComponent::Translate(float dx, float dy)
{
    x += dx;
    y += dy;
}

void TransformComponent::Rotate(float degrees)
{
    rotation += degrees;
    // One turn at most is taken off or added: 350 + 20 becomes 10, and 10 - 30 becomes 340.
    if (rotation >= 360.0f) {
        rotation -= 360.0f;
    } else if (rotation < 0.0f) {
        rotation += 360.0f;
    }
}

void TransformComponent::Scale(float sx, float sy)
{
    // Factors build up: scaling by 2 twice gives 4.
    scaleX *= sx;
    scaleY *= sy;
}

} // namespace pinewhistle
