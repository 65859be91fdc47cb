// Entity: keyboard movement over a game object, and the square it draws.
#include "Entity.h"

#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/input/Input.h>

#include <iostream>
#include <limits>

namespace program {

using pinewhistle::Input;
using pinewhistle::TransformComponent;

float Entity::speed = 50.0f;

namespace {

constexpr float kStartX = 100.0f;
constexpr float kStartY = 100.0f;
constexpr int kSquareSize = 100;

// Truncates toward zero; a position beyond the int range (it has no bounds) draws at the limit
// instead of being undefined.
int ToPixel(float position)
{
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
    object.GetTransform().x = kStartX;
    object.GetTransform().y = kStartY;
}

TransformComponent* Entity::GetTransform()
{
    return &object.GetTransform();
}

void Entity::Update(float dt)
{
    TransformComponent& transform = object.GetTransform();
    const float step = speed * dt;
    if (Input::IsKeyDown(SDL_SCANCODE_W)) {
        transform.Translate(-step, 0.0f);
    }
    if (Input::IsKeyDown(SDL_SCANCODE_A)) {
        transform.Translate(0.0f, -step);
    }
    if (Input::IsKeyDown(SDL_SCANCODE_S)) {
        transform.Translate(step, 0.0f);
    }
    if (Input::IsKeyDown(SDL_SCANCODE_D)) {
        transform.Translate(0.0f, step);
    }
    object.Update(dt);
}

void Entity::Render(pinewhistle::Renderer& renderer, pinewhistle::TextRenderer& /*textRenderer*/)
{
    std::cout << "Render step"
              << "\n";
    const TransformComponent& transform = object.GetTransform();
    const SDL_Color white{255, 255, 255, 255};
    renderer.DrawRect(ToPixel(transform.x), ToPixel(transform.y), kSquareSize, kSquareSize, white);
}

} // namespace program
