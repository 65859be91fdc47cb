// Crate: a box under Box2D on the level's bodies, pushed by the runner; its box is kept as a
// static shape of the level's collision map, so that the runner meets it and stands on it.
#pragma once

#include <pinewhistle/physics/PhysicsWorld.h>

#include <SDL3/SDL_rect.h>

class Crate {
public:
    static constexpr float kSide = 14.0f;

    // A crate standing with its bottom's middle at feet.
    Crate(pinewhistle::PhysicsWorld& world, SDL_FPoint feet);

    // Pushed along the floor by something moving way (-1 left, 1 right) into its side.
    void Push(pinewhistle::PhysicsWorld& world, float way) const;
    // After the world's step: back where it started when it has fallen out of the level.
    void Settle(pinewhistle::PhysicsWorld& world, float levelBottom) const;
    SDL_FRect Box(const pinewhistle::PhysicsWorld& world) const;

private:
    pinewhistle::BodyHandle body;
    SDL_FPoint start;
};
