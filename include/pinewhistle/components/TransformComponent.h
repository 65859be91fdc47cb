// Position (window pixels), rotation (degrees) and scale of an entity. The owning entity reads
// and writes the fields directly.
#pragma once

#include "pinewhistle/components/Component.h"

namespace pinewhistle {

class TransformComponent : public Component {
public:
    TransformComponent() = default;
    // Stores the values as given; the rotation is not wrapped.
    TransformComponent(float initialX, float initialY, float initialRotation, float initialScaleX,
                       float initialScaleY);

    void Update() override;
    void Render() override;

    void Translate(float dx, float dy);
    // Adds the angle and wraps once into [0, 360): a single correction of 360, not a modulo.
    void Rotate(float degrees);
    void Scale(float sx, float sy);

    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

} // namespace pinewhistle
