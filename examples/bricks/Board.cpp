// Board: walls and the paddle bounce the ball, bricks break when it touches them, a ball below
// the paddle is lost.
#include "Board.h"

#include <algorithm>
#include <cmath>

namespace {

// Holds the ball, paddle and wall, and advances them by one time step per Step call. The caller
// moves the paddle and launches first, then calls Step, which moves the ball, settles walls,
// paddle and bricks in that order and hands back what happened. A lost ball returns to the paddle
// by itself, but a cleared wall stays empty until the caller asks for a new one.
constexpr int kColumns = 8;
constexpr int kRows = 5;
constexpr float kBrickWidth = 36.0f;
constexpr float kBrickHeight = 10.0f;
constexpr float kGap = 3.0f;
constexpr float kWallTop = 30.0f;
constexpr float kBallSpeed = 150.0f;
constexpr float kPaddleSpeed = 320.0f;
constexpr SDL_Color kRowColors[kRows] = {{230, 70, 70, 255},
                                         {240, 150, 50, 255},
                                         {230, 210, 60, 255},
                                         {80, 200, 90, 255},
                                         {70, 140, 230, 255}};

// Strict comparisons: rectangles that only share an edge don't overlap, so a ball set exactly on
// top of the paddle is not touching it.
bool Overlap(const SDL_FRect& a, const SDL_FRect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace

Board::Board()
{
    NewWall();
}

void Board::NewWall()
{
    bricks.clear();
    // Centres the wall; the last column has no gap after it, so one is given back: (320 - 8 * 39 +
    // 3) / 2 = 5.5 on either side.
    const float left = (kWidth - kColumns * (kBrickWidth + kGap) + kGap) / 2;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const SDL_FRect rect{left + static_cast<float>(column) * (kBrickWidth + kGap),
                                 kWallTop + static_cast<float>(row) * (kBrickHeight + kGap),
                                 kBrickWidth, kBrickHeight};
            bricks.push_back({rect, kRowColors[row]});
        }
    }
    onPaddle = true;
}

void Board::MovePaddle(float speed, float dt)
{
    // The clamp matters when inputs add up: a stick and a key together can ask for 2. At full
    // speed a step of 0.01 s moves the paddle 3.2.
    PlacePaddle(paddleX + std::clamp(speed, -1.0f, 1.0f) * kPaddleSpeed * dt);
}

void Board::PlacePaddle(float x)
{
    paddleX = std::clamp(x, kPaddleWidth / 2, kWidth - kPaddleWidth / 2);
}

void Board::Launch()
{
    if (!onPaddle) {
        return;
    }
    onPaddle = false;
    // 0.6 and 0.8 make a unit vector, so the ball leaves at kBallSpeed: 90 to the right and 120
    // up.
    velocityX = kBallSpeed * 0.6f;
    velocityY = -kBallSpeed * 0.8f;
}

Board::Outcome Board::Step(float dt)
{
    Outcome outcome;
    // Until launched, the ball is placed afresh each step, so it follows the paddle, one unit
    // above it.
    if (onPaddle) {
        ballX = paddleX - kBall / 2;
        ballY = kPaddleY - kBall - 1;
        return outcome;
    }
    ballX += velocityX * dt;
    ballY += velocityY * dt;
    if (ballX < 0 || ballX + kBall > kWidth) {
        ballX = std::clamp(ballX, 0.0f, kWidth - kBall);
        velocityX = -velocityX;
    }
    if (ballY < 0) {
        ballY = 0;
        velocityY = -velocityY;
    }
    // Has to come before BreakBrick, which may turn velocityY around.
    outcome.paddleHit = BounceOffPaddle();
    outcome.paddleHitAt = (ballX + kBall / 2) / kWidth;
    outcome.brokenBrick = BreakBrick();
    outcome.cleared = std::none_of(bricks.begin(), bricks.end(),
                                   [](const Brick& brick) { return brick.standing; });
    if (ballY > kHeight) {
        outcome.ballLost = true;
        onPaddle = true;
    }
    return outcome;
}

bool Board::BounceOffPaddle()
{
    // Only a falling ball is caught, so one already on its way up is not turned again.
    if (velocityY <= 0 || !Overlap(Ball(), Paddle())) {
        return false;
    }
    // Where the ball meets the paddle sets its angle: the edges send it out sideways.
    const float offset = (ballX + kBall / 2 - paddleX) / (kPaddleWidth / 2);
    // In radians. A ball hanging over the edge can give 26.5 / 24 = 1.1, cut to 1; the cosine
    // stays positive, so the ball always leaves upwards, and its speed stays kBallSpeed.
    const float angle = std::clamp(offset, -1.0f, 1.0f);
    velocityX = kBallSpeed * std::sin(angle);
    velocityY = -kBallSpeed * std::cos(angle);
    ballY = kPaddleY - kBall;
    return true;
}

int Board::BreakBrick()
{
    // Breaks one brick a step at most, the first in wall order. Broken bricks stay in the vector,
    // so the returned index remains valid until NewWall.
    for (std::size_t index = 0; index < bricks.size(); ++index) {
        Brick& brick = bricks[index];
        if (!brick.standing || !Overlap(Ball(), brick.rect)) {
            continue;
        }
        brick.standing = false;
        // From above or below unless the ball came in through a side.
        const float fromSide = std::min(std::fabs(ballX + kBall - brick.rect.x),
                                        std::fabs(brick.rect.x + brick.rect.w - ballX));
        const float fromTop = std::min(std::fabs(ballY + kBall - brick.rect.y),
                                       std::fabs(brick.rect.y + brick.rect.h - ballY));
        // The smaller depth tells the face that was hit. For a brick spanning 5.5 to 41.5 across
        // and 30 to 40 down, a ball at (20, 39) gives 19.5 from the side and 1 from the top, so it
        // bounces vertically, as it does on a tie.
        if (fromSide < fromTop) {
            velocityX = -velocityX;
        } else {
            velocityY = -velocityY;
        }
        return static_cast<int>(index);
    }
    return -1;
}

SDL_FRect Board::Paddle() const
{
    return {paddleX - kPaddleWidth / 2, kPaddleY, kPaddleWidth, 6.0f};
}

SDL_FRect Board::Ball() const
{
    return {ballX, ballY, kBall, kBall};
}
