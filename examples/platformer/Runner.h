// Runner: the platformer's hero as a box moved by hand against the level's collision map: it
// runs, falls, jumps from the floor (and a moment after leaving it), and lands.
#pragma once

#include <pinewhistle/collision/CollisionMap.h>

#include <SDL3/SDL_rect.h>

#include <cstddef>

class Runner {
public:
    // The box's size, in pixels.
    static constexpr float kWidth = 10.0f;
    static constexpr float kHeight = 14.0f;

    // Stands with its feet's middle at feet.
    explicit Runner(SDL_FPoint feet);

    // One fixed step: run is -1 (left) to 1 (right); jump asks for a jump this step. True when
    // it landed during the step.
    bool Step(const pinewhistle::CollisionMap& level, float run, bool jump, float dt);
    // Moves it with what it stands on (a moving platform), stopped by what is in the way.
    void Carry(const pinewhistle::CollisionMap& level, SDL_FPoint motion);
    // Puts it back on its feet at feet, still.
    void PlaceAt(SDL_FPoint feet);

    const SDL_FRect& Box() const { return box; }
    SDL_FPoint Feet() const { return {box.x + kWidth / 2.0f, box.y + kHeight}; }
    bool OnFloor() const { return onFloor; }
    // What the last step met.
    const pinewhistle::MoveResult& LastMove() const { return lastMove; }
    // Whether it stands on the static shape of that index of the collision map.
    bool StandsOn(std::size_t shape) const;

private:
    SDL_FRect box;
    SDL_FPoint velocity{0.0f, 0.0f};
    pinewhistle::MoveResult lastMove;
    bool onFloor = false;
    // Seconds since it last stood on the floor, so that a jump a moment late still counts.
    float sinceFloor = 1.0f;
};
