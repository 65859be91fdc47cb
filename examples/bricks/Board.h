// Board: the rules of play, apart from drawing and input: a paddle, a ball and a wall of bricks
// in a 320 x 240 field, stepped by time.
#pragma once

#include <SDL3/SDL_pixels.h>
#include <SDL3/SDL_rect.h>

#include <vector>

struct Brick {
    SDL_FRect rect;
    SDL_Color color;
    bool standing = true;
};

class Board {
public:
    static constexpr float kWidth = 320.0f;
    static constexpr float kHeight = 240.0f;
    static constexpr float kPaddleWidth = 48.0f;
    static constexpr float kPaddleY = 220.0f;
    static constexpr float kBall = 5.0f;

    // What one step did.
    struct Outcome {
        // The brick broken, an index into Bricks(); -1 when none was.
        int brokenBrick = -1;
        // The ball came off the paddle, at this share of the field's width (0..1).
        bool paddleHit = false;
        float paddleHitAt = 0.0f;
        bool ballLost = false;
        bool cleared = false;
    };

    Board();
    // A new wall; the ball back on the paddle.
    void NewWall();
    // Moves the paddle by speed (field widths per second, -1..1) for dt seconds.
    void MovePaddle(float speed, float dt);
    // Centres the paddle at x.
    void PlacePaddle(float x);
    // Sends the ball off the paddle; nothing while it flies.
    void Launch();
    Outcome Step(float dt);

    const std::vector<Brick>& Bricks() const { return bricks; }
    SDL_FRect Paddle() const;
    SDL_FRect Ball() const;

private:
    bool BounceOffPaddle();
    int BreakBrick();

    std::vector<Brick> bricks;
    float paddleX = kWidth / 2;
    float ballX = 0.0f;
    float ballY = 0.0f;
    float velocityX = 0.0f;
    float velocityY = 0.0f;
    bool onPaddle = true;
};
