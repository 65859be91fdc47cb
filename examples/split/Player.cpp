// Player: steered by four keys or a gamepad's stick or D-pad at one speed in every direction,
// turned to face where it flies, and followed by its camera with a dead zone and smoothing.
#include "Player.h"

#include <pinewhistle/input/Gamepads.h>
#include <pinewhistle/input/Input.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace pw = pinewhistle;

namespace {

// Turns keys or a gamepad into a direction of length at most 1, then moves, turns and animates a
// bird with it. Each update runs in a fixed order: steer, move within the bounds, advance the
// wings, and only then let the camera follow the new position. Drawing reads the state that the
// last update left.
constexpr float kSpeed = 320.0f;
constexpr SDL_FPoint kDeadZone{50.0f, 70.0f};
constexpr float kSmoothing = 5.0f;
constexpr float kStickThreshold = 0.25f;
// The sheet's bird (draw_pictures.py): 32 x 24 frames facing +x, drawn twice as large.
constexpr int kBirdWidth = 32;
constexpr int kBirdHeight = 24;
constexpr float kBirdScale = 2.0f;

float KeyAxis(SDL_Scancode less, SDL_Scancode more)
{
    // Opposite keys held together cancel to 0.
    return (pw::Input::IsKeyDown(more) ? 1.0f : 0.0f) - (pw::Input::IsKeyDown(less) ? 1.0f : 0.0f);
}

float PadAxis(int gamepad, SDL_GamepadAxis stick, SDL_GamepadButton less, SDL_GamepadButton more)
{
    const float held = pw::Gamepads::GetAxis(gamepad, stick);
    // The threshold applies to each axis alone: a stick at 0.9 across and 0.2 down gives 0.9
    // across, while down is left to the D-pad. Past the threshold the raw value is kept, so a
    // light tilt flies slowly.
    if (std::abs(held) > kStickThreshold) {
        return held;
    }
    return (pw::Gamepads::IsButtonDown(gamepad, more) ? 1.0f : 0.0f) -
           (pw::Gamepads::IsButtonDown(gamepad, less) ? 1.0f : 0.0f);
}

} // namespace

Player::Player(std::string playerName, SDL_Color colour, Keys steeringKeys, SDL_FPoint start,
               SDL_FPoint view)
    : name(std::move(playerName)), tint(colour), keys(steeringKeys), position(start),
      viewSize(view),
      wings(pw::SpriteAnimation::FromGrid(kBirdWidth, kBirdHeight, 4, 4, 10.0f, true))
{
    // The origin is the middle of the view, so the camera's position appears there: a 398 by 600
    // view gives 199, 300. Starting at the player's position spares the first frames a glide
    // towards it.
    camera.SetOrigin({viewSize.x / 2.0f, viewSize.y / 2.0f});
    camera.SetPosition(position);
}

SDL_FPoint Player::Steering(int gamepad) const
{
    SDL_FPoint way{KeyAxis(keys.left, keys.right), KeyAxis(keys.up, keys.down)};
    // Keys win over the gamepad, which is asked only when both key axes are 0; that includes
    // opposite keys cancelling out.
    if (way.x == 0.0f && way.y == 0.0f && gamepad != 0) {
        way = {PadAxis(gamepad, SDL_GAMEPAD_AXIS_LEFTX, SDL_GAMEPAD_BUTTON_DPAD_LEFT,
                       SDL_GAMEPAD_BUTTON_DPAD_RIGHT),
               PadAxis(gamepad, SDL_GAMEPAD_AXIS_LEFTY, SDL_GAMEPAD_BUTTON_DPAD_UP,
                       SDL_GAMEPAD_BUTTON_DPAD_DOWN)};
    }
    const float length = std::hypot(way.x, way.y);
    // Only directions longer than 1 are shortened: two keys give 1, 1 and become about 0.71, 0.71,
    // while a stick at 0.5 keeps its half speed. A zero direction is never divided.
    return length > 1.0f ? SDL_FPoint{way.x / length, way.y / length} : way;
}

void Player::Update(float dt, int gamepad, const SDL_FRect& bounds)
{
    const SDL_FPoint way = Steering(gamepad);
    // Without input the last heading stays; atan2 of two zeros would swing the bird back to face
    // +x.
    if (way.x != 0.0f || way.y != 0.0f) {
        heading = std::atan2(way.y, way.x) * 180.0f / std::numbers::pi_v<float>;
    }
    // Half the drawn length, 32, serves both axes because the bird can face any way. The bounds
    // must be at least 64 wide and high, since clamp needs its low end no greater than its high
    // end.
    const float margin = kBirdWidth * kBirdScale / 2.0f;
    position.x = std::clamp(position.x + way.x * kSpeed * dt, bounds.x + margin,
                            bounds.x + bounds.w - margin);
    position.y = std::clamp(position.y + way.y * kSpeed * dt, bounds.y + margin,
                            bounds.y + bounds.h - margin);
    wings.Advance(dt);
    camera.Follow(position, kDeadZone, kSmoothing, dt);
    // This comes after Follow so that it has the last word on where the camera stands.
    camera.KeepInside(bounds, viewSize);
}

void Player::Draw(pw::Renderer& renderer, const pw::ImageHandle& sheet) const
{
    renderer.DrawImage(sheet, {.x = position.x,
                               .y = position.y,
                               .region = wings.Frame(),
                               .rotation = heading,
                               .origin = {kBirdWidth / 2.0f, kBirdHeight / 2.0f},
                               .scaleX = kBirdScale,
                               .scaleY = kBirdScale,
                               .tint = tint});
}

void Player::AddToScore(int points)
{
    score += points;
}

const std::string& Player::GetName() const
{
    return name;
}

SDL_Color Player::GetTint() const
{
    return tint;
}

int Player::GetScore() const
{
    return score;
}

SDL_FPoint Player::GetPosition() const
{
    return position;
}

const pw::Camera2D& Player::GetCamera() const
{
    return camera;
}
