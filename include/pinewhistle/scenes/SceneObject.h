/// @class pinewhistle::SceneObject
/// An element owned by a game scene, updated and drawn by it every frame.
#pragma once

namespace pinewhistle {

class Renderer;
class TextRenderer;

class SceneObject {
public:
    virtual ~SceneObject() = default;
    /// Advances the object by dt seconds.
    virtual void Update(float dt) = 0;
    /// Draws the object.
    virtual void Render(Renderer& renderer, TextRenderer& textRenderer) = 0;
};

} // namespace pinewhistle
