// Player: one of the split screen's two birds: where it is, which way it flies, its colour, its
// score and the camera of its own view, which follows it and stays inside the arena.
#pragma once

#include <pinewhistle/graphics/Camera2D.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/graphics/images/ImageHandle.h>
#include <pinewhistle/graphics/images/SpriteAnimation.h>

#include <SDL3/SDL_rect.h>
#include <SDL3/SDL_scancode.h>

#include <string>

class Player {
public:
    // The keys that steer a player.
    struct Keys {
        SDL_Scancode left;
        SDL_Scancode right;
        SDL_Scancode up;
        SDL_Scancode down;
    };

    Player(std::string name, SDL_Color tint, Keys keys, SDL_FPoint start, SDL_FPoint viewSize);

    // Moves by the keys, else by gamepad (a player number, 0 for none), inside bounds; the
    // camera follows.
    void Update(float dt, int gamepad, const SDL_FRect& bounds);
    void Draw(pinewhistle::Renderer& renderer, const pinewhistle::ImageHandle& sheet) const;
    void AddToScore(int points);

    const std::string& GetName() const;
    SDL_Color GetTint() const;
    int GetScore() const;
    SDL_FPoint GetPosition() const;
    const pinewhistle::Camera2D& GetCamera() const;

private:
    SDL_FPoint Steering(int gamepad) const;

    std::string name;
    SDL_Color tint;
    Keys keys;
    SDL_FPoint position;
    SDL_FPoint viewSize;
    float heading = 0.0f;
    int score = 0;
    pinewhistle::SpriteAnimation wings;
    pinewhistle::Camera2D camera;
};
