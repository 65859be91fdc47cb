// Crate: a dynamic body that does not turn (its collision shape stays a rectangle), pushed a
// little slower than the runner runs so that the runner stays against it.
#include "Crate.h"

namespace pw = pinewhistle;

namespace {

constexpr float kPushSpeed = 90.0f;
constexpr float kFallOut = 64.0f;

} // namespace

Crate::Crate(pw::PhysicsWorld& world, SDL_FPoint feet) : start{feet.x, feet.y - kSide / 2.0f}
{
    pw::BodyOptions options;
    options.position = start;
    options.fixedRotation = true;
    body = world.CreateBody(options);
    world.AddBox(body, kSide, kSide, {.density = 1.0f, .friction = 0.6f});
}

void Crate::Push(pw::PhysicsWorld& world, float way) const
{
    world.SetVelocity(body, {way * kPushSpeed, world.GetVelocity(body).y});
}

void Crate::Settle(pw::PhysicsWorld& world, float levelBottom) const
{
    if (world.GetPosition(body).y > levelBottom + kFallOut) {
        world.SetTransform(body, start, 0.0f);
        world.SetVelocity(body, {0.0f, 0.0f});
    }
}

SDL_FRect Crate::Box(const pw::PhysicsWorld& world) const
{
    const SDL_FPoint centre = world.GetPosition(body);
    return {centre.x - kSide / 2.0f, centre.y - kSide / 2.0f, kSide, kSide};
}
