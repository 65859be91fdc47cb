// Entity: the component table, keyboard movement and the square it draws.
#include "pinewhistle/components/Entity.h"

#include "pinewhistle/Renderer.h"
#include "pinewhistle/systems/Input.h"

#include <iostream>
#include <limits>

namespace pinewhistle {

// Moves a transform by the keys held down and draws either a sprite or a plain white square at its
// place. Components are owned by a table keyed by type, with at most one of each, and the
// transform is entered at construction and also reached through a plain pointer. Update moves
// first, then updates the components, then advances the sprite's animation; Render only reads the
// result. The speed is shared by all entities.
float Entity::speed = 50.0f;

namespace {

constexpr float kStartX = 100.0f;
constexpr float kStartY = 100.0f;
constexpr int kSquareSize = 100;

// Truncates toward zero; a position beyond the int range (it has no bounds) draws at the limit
// instead of being undefined.
int ToPixel(float position)
{
    // Written as a negated test so that NaN, which fails every comparison, also ends here and
    // never reaches the cast.
    if (!(position > -2147483648.0f)) {
        return std::numeric_limits<int>::min();
    }
    if (!(position < 2147483648.0f)) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(position);
}

} // namespace

Entity::Entity()
{
    auto owned = std::make_unique<TransformComponent>();
    owned->x = kStartX;
    owned->y = kStartY;
    const auto entry =
        components.emplace(std::type_index(typeid(TransformComponent)), std::move(owned)).first;
    // The pointer stays good only while the table holds this same component: nothing may erase or
    // replace the transform's entry.
    transform = static_cast<TransformComponent*>(entry->second.get());
}

TransformComponent* Entity::GetTransform() const
{
    return transform;
}

void Entity::Update(float dt)
{
    // Pixels for this frame: at speed 50 and a dt of 0.02 the step is 1.
    const float step = speed * dt;
    if (Input::IsKeyDown(SDL_SCANCODE_W)) {
        transform->Translate(-step, 0.0f);
    }
    if (Input::IsKeyDown(SDL_SCANCODE_A)) {
        transform->Translate(0.0f, -step);
    }
    if (Input::IsKeyDown(SDL_SCANCODE_S)) {
        transform->Translate(step, 0.0f);
    }
    if (Input::IsKeyDown(SDL_SCANCODE_D)) {
        transform->Translate(0.0f, step);
    }
    for (auto& [type, component] : components) {
        component->Update();
    }
    if (SpriteComponent* sprite = GetSprite()) {
        sprite->Advance(dt);
    }
}

void Entity::Render(Renderer& renderer, TextRenderer& /*textRenderer*/)
{
    std::cout << "Render step"
              << "\n";
    if (const SpriteComponent* sprite = GetSprite()) {
        // On whole pixels, like the square: a pixel-art sprite stays crisp as it moves.
        const TransformComponent placed(static_cast<float>(ToPixel(transform->x)),
                                        static_cast<float>(ToPixel(transform->y)),
                                        transform->rotation, transform->scaleX, transform->scaleY);
        sprite->Draw(renderer, placed);
        return;
    }
    const SDL_Color white{255, 255, 255, 255};
    renderer.DrawRect(ToPixel(transform->x), ToPixel(transform->y), kSquareSize, kSquareSize,
                      white);
}

SpriteComponent* Entity::SetSprite(std::unique_ptr<SpriteComponent> sprite)
{
    const std::type_index type(typeid(SpriteComponent));
    if (!sprite) {
        components.erase(type);
        return nullptr;
    }
    // Taken before the move, which leaves sprite empty. A sprite already held is destroyed by the
    // assignment below, so pointers to it from GetSprite end there.
    SpriteComponent* held = sprite.get();
    components[type] = std::move(sprite);
    return held;
}

SpriteComponent* Entity::GetSprite() const
{
    const auto entry = components.find(std::type_index(typeid(SpriteComponent)));
    return entry == components.end() ? nullptr : static_cast<SpriteComponent*>(entry->second.get());
}

} // namespace pinewhistle
