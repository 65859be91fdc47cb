/// @class pinewhistle::TransformComponent
/// Position (window pixels, or the game's logical pixels), rotation (degrees) and scale of a
/// game object. Its owner reads and writes the fields directly.
#pragma once

#include "pinewhistle/components/Component.h"

namespace pinewhistle {

class TransformComponent : public Component {
public:
    TransformComponent() = default;
    /// Stores the values as given; the rotation is not wrapped.
    TransformComponent(float initialX, float initialY, float initialRotation, float initialScaleX,
                       float initialScaleY);

    void Update() override;
    void Render() override;

    /// Adds (dx, dy) to the position.
    void Translate(float dx, float dy);
    /// Adds the angle and wraps once into [0, 360): a single correction of 360, not a modulo.
    void Rotate(float degrees);
    /// Multiplies the scale by sx and sy, per axis.
    void Scale(float sx, float sy);

    float x = 0.0f;        ///< Position, window pixels.
    float y = 0.0f;        ///< Position, window pixels.
    float rotation = 0.0f; ///< Degrees.
    float scaleX = 1.0f;   ///< Horizontal scale factor.
    float scaleY = 1.0f;   ///< Vertical scale factor.
};

} // namespace pinewhistle
