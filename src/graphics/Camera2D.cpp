// Camera2D: world to screen is shift by -position, scale by zoom, turn, shift by origin and
// the shake; screen to world undoes each in the opposite order.
#include "pinewhistle/graphics/Camera2D.h"

#include <SDL3/SDL_log.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pinewhistle {

namespace {

bool Finite(SDL_FPoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The cosine and sine of a turn of degrees.
SDL_FPoint TurnOf(float degrees)
{
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

// p turned by the turn whose cosine and sine are turn.x and turn.y.
SDL_FPoint Turned(SDL_FPoint p, SDL_FPoint turn)
{
    return {p.x * turn.x - p.y * turn.y, p.x * turn.y + p.y * turn.x};
}

// The next of xorshift32's numbers, and it as a float in [-1, 1].
float NextSigned(std::uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

// Moves value the least that keeps [value - half, value + half] in [low, high], or centres it
// there when the span is the wider.
float KeptInside(float value, float half, float low, float high)
{
    if (2.0f * half >= high - low) {
        return (low + high) / 2.0f;
    }
    return std::clamp(value, low + half, high - half);
}

// The position along one axis that brings target back within half of it.
float IntoDeadZone(float position, float target, float half)
{
    return std::clamp(position, target - half, target + half);
}

} // namespace

void Camera2D::SetPosition(SDL_FPoint world)
{
    if (!Finite(world)) {
        SDL_Log("Camera position not set: %g, %g is not a finite point",
                static_cast<double>(world.x), static_cast<double>(world.y));
        return;
    }
    position = world;
}

SDL_FPoint Camera2D::GetPosition() const
{
    return position;
}

void Camera2D::SetOrigin(SDL_FPoint screen)
{
    if (!Finite(screen)) {
        SDL_Log("Camera origin not set: %g, %g is not a finite point",
                static_cast<double>(screen.x), static_cast<double>(screen.y));
        return;
    }
    origin = screen;
}

SDL_FPoint Camera2D::GetOrigin() const
{
    return origin;
}

void Camera2D::SetZoom(float wanted)
{
    if (!std::isfinite(wanted) || !(wanted > 0.0f)) {
        SDL_Log("Camera zoom not set: %g is not a positive finite number",
                static_cast<double>(wanted));
        return;
    }
    zoom = std::clamp(wanted, kMinZoom, kMaxZoom);
}

float Camera2D::GetZoom() const
{
    return zoom;
}

void Camera2D::SetRotation(float degrees)
{
    if (!std::isfinite(degrees)) {
        SDL_Log("Camera rotation not set: %g is not a finite number", static_cast<double>(degrees));
        return;
    }
    rotation = std::fmod(degrees, 360.0f);
    turn = TurnOf(rotation);
}

float Camera2D::GetRotation() const
{
    return rotation;
}

SDL_FPoint Camera2D::WorldToScreen(SDL_FPoint world) const
{
    const SDL_FPoint turned =
        Turned({(world.x - position.x) * zoom, (world.y - position.y) * zoom}, turn);
    return {turned.x + origin.x + shakeOffset.x, turned.y + origin.y + shakeOffset.y};
}

SDL_FPoint Camera2D::ScreenToWorld(SDL_FPoint screen) const
{
    const SDL_FPoint unturned =
        Turned({screen.x - origin.x - shakeOffset.x, screen.y - origin.y - shakeOffset.y},
               TurnOf(-rotation));
    return {unturned.x / zoom + position.x, unturned.y / zoom + position.y};
}

SDL_FRect Camera2D::VisibleWorld(const SDL_FRect& screen) const
{
    const SDL_FPoint corners[] = {
        ScreenToWorld({screen.x, screen.y}),
        ScreenToWorld({screen.x + screen.w, screen.y}),
        ScreenToWorld({screen.x, screen.y + screen.h}),
        ScreenToWorld({screen.x + screen.w, screen.y + screen.h}),
    };
    SDL_FPoint low = corners[0];
    SDL_FPoint high = corners[0];
    for (const SDL_FPoint& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void Camera2D::Follow(SDL_FPoint target, SDL_FPoint deadZone, float smoothing, float seconds)
{
    if (!Finite(target) || !std::isfinite(seconds) || !(seconds > 0.0f)) {
        return;
    }
    const SDL_FPoint half{std::max(deadZone.x, 0.0f), std::max(deadZone.y, 0.0f)};
    const SDL_FPoint wanted{IntoDeadZone(position.x, target.x, half.x),
                            IntoDeadZone(position.y, target.y, half.y)};
    const float kept =
        smoothing > 0.0f && std::isfinite(smoothing) ? std::exp(-smoothing * seconds) : 0.0f;
    position = {wanted.x + (position.x - wanted.x) * kept,
                wanted.y + (position.y - wanted.y) * kept};
}

void Camera2D::KeepInside(const SDL_FRect& bounds, SDL_FPoint viewSize)
{
    // The view's extent about the origin, in world units.
    const float left = origin.x / zoom;
    const float right = (viewSize.x - origin.x) / zoom;
    const float top = origin.y / zoom;
    const float bottom = (viewSize.y - origin.y) / zoom;
    // Centre the view's span, keep it, and shift back by where the position sits in it.
    const float shiftX = (right - left) / 2.0f;
    const float shiftY = (bottom - top) / 2.0f;
    position.x =
        KeptInside(position.x + shiftX, (left + right) / 2.0f, bounds.x, bounds.x + bounds.w) -
        shiftX;
    position.y =
        KeptInside(position.y + shiftY, (top + bottom) / 2.0f, bounds.y, bounds.y + bounds.h) -
        shiftY;
}

void Camera2D::Shake(float amplitude, float seconds, std::uint32_t seed)
{
    const bool shakes =
        std::isfinite(amplitude) && amplitude > 0.0f && std::isfinite(seconds) && seconds > 0.0f;
    shakeAmplitude = shakes ? amplitude : 0.0f;
    shakeLength = shakes ? seconds : 0.0f;
    shakeLeft = shakeLength;
    // xorshift32 never leaves 0.
    shakeState = seed != 0 ? seed : 0x9e3779b9u;
    shakeOffset = {0.0f, 0.0f};
}

void Camera2D::Update(float seconds)
{
    if (!std::isfinite(seconds) || !(seconds > 0.0f) || shakeLeft <= 0.0f) {
        return;
    }
    shakeLeft = std::max(shakeLeft - seconds, 0.0f);
    const float strength = shakeAmplitude * shakeLeft / shakeLength;
    const float x = NextSigned(shakeState);
    const float y = NextSigned(shakeState);
    shakeOffset = {x * strength, y * strength};
}

SDL_FPoint Camera2D::GetShakeOffset() const
{
    return shakeOffset;
}

} // namespace pinewhistle
