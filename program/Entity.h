/// @class program::Entity
/// The program's entity: a game object (its transform and components) that moves itself with
/// W/A/S/D at a class-wide speed and draws itself as a white 100 x 100 square, writing
/// "Render step" to standard output each time it is drawn.
#pragma once

#include <pinewhistle/components/GameObject.h>
#include <pinewhistle/components/TransformComponent.h>

namespace pinewhistle {
class Renderer;
class TextRenderer;
} // namespace pinewhistle

namespace program {

class Entity {
public:
    /// Starts with a transform at (100, 100), rotation 0, scale 1 x 1.
    Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    /// Not owning; never null, valid for the entity's life.
    pinewhistle::TransformComponent* GetTransform();
    /// W and S move along x (W toward -x), A and D along y, at speed pixels per second; then
    /// every component is updated.
    void Update(float dt);
    /// Writes "Render step" to standard output and fills the white square at the position
    /// truncated toward zero; the components' Render is not called.
    void Render(pinewhistle::Renderer& renderer, pinewhistle::TextRenderer& textRenderer);

    /// Movement in window pixels per second.
    static float speed;

private:
    pinewhistle::GameObject object;
};

} // namespace program
