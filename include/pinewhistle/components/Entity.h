/// @class pinewhistle::Entity
/// A game object made of components, at most one per component type. Every entity has a
/// transform; it moves with W/A/S/D and draws itself as a white 100 x 100 square, or as its
/// sprite when it has one.
#pragma once

#include "pinewhistle/components/Component.h"
#include "pinewhistle/components/SpriteComponent.h"
#include "pinewhistle/components/TransformComponent.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace pinewhistle {

class Renderer;
class TextRenderer;

class Entity {
public:
    /// Starts with a transform at (100, 100), rotation 0, scale 1 x 1.
    Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    /// Not owning; never null, valid for the entity's life.
    TransformComponent* GetTransform() const;
    /// W and S move along x, A and D along y, at speed pixels per second; then every component
    /// is updated, and the sprite's animation advanced by dt.
    void Update(float dt);
    /// Writes "Render step" to standard output and fills the square at the truncated position;
    /// an entity with a sprite draws the sprite there instead (its origin at that position).
    void Render(Renderer& renderer, TextRenderer& textRenderer);

    /// Gives the entity a sprite, in place of an earlier one, and answers it (not owning); null
    /// takes the sprite away, and the square is drawn again.
    SpriteComponent* SetSprite(std::unique_ptr<SpriteComponent> sprite);
    /// The entity's sprite (not owning), or null.
    SpriteComponent* GetSprite() const;

    /// Movement in window pixels per second.
    static float speed;

private:
    std::unordered_map<std::type_index, std::unique_ptr<Component>> components;
    TransformComponent* transform;
};

} // namespace pinewhistle
