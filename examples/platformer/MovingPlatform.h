// MovingPlatform: a ledge that goes to and fro along a stretch at a steady speed, a static shape
// of the level's collision map moved each step, carrying what stands on it.
#pragma once

#include <SDL3/SDL_rect.h>

class MovingPlatform {
public:
    // Its box at the near end of its way, the stretch its left edge goes to and fro over, and
    // its speed in pixels per second.
    MovingPlatform(const SDL_FRect& start, float travel, float speed);

    // Moves it by one step; answers how far it went.
    SDL_FPoint Step(float dt);
    const SDL_FRect& Box() const { return box; }

private:
    SDL_FRect box;
    float nearEdge;
    float farEdge;
    float velocity;
};
