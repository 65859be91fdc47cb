// MovingPlatform: the box turns round at either end of its stretch, never past it.
#include "MovingPlatform.h"

#include <algorithm>
#include <cmath>

MovingPlatform::MovingPlatform(const SDL_FRect& start, float travel, float speed)
    : box(start), nearEdge(start.x), farEdge(start.x + travel), velocity(speed)
{}

SDL_FPoint MovingPlatform::Step(float dt)
{
    const float before = box.x;
    box.x = std::clamp(box.x + velocity * dt, nearEdge, farEdge);
    if (box.x == nearEdge || box.x == farEdge) {
        velocity = box.x == nearEdge ? std::abs(velocity) : -std::abs(velocity);
    }
    return {box.x - before, 0.0f};
}
