// Entity: the component table, keyboard movement and the square it draws.
#include "components/Entity.h"

#include "Renderer.h"
#include "systems/Input.h"

#include <iostream>

float Entity::speed = 50.0f;

namespace {

constexpr float kStartX = 100.0f;
constexpr float kStartY = 100.0f;
constexpr int kSquareSize = 100;

} // namespace

Entity::Entity()
{
    auto owned = std::make_unique<TransformComponent>();
    owned->x = kStartX;
    owned->y = kStartY;
    transform = owned.get();
    components.emplace(std::type_index(typeid(TransformComponent)), std::move(owned));
}

TransformComponent* Entity::GetTransform() const
{
    return transform;
}

void Entity::Update(float dt)
{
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
}

void Entity::Render(Renderer& renderer, TextRenderer& /*textRenderer*/)
{
    std::cout << "Render step"
              << "\n";
    const SDL_Color white{255, 255, 255, 255};
    renderer.DrawRect(static_cast<int>(transform->x), static_cast<int>(transform->y), kSquareSize,
                      kSquareSize, white);
}
