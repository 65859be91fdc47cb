/// @class pinewhistle::Camera2D
/// A 2D camera: which world point is seen where on screen, how large, how turned. Pure
/// arithmetic: a game keeps one per view, moves it, and hands it to Renderer::SetCamera for
/// the draws it means in world space.
///
/// The world point position lands on the screen point origin (the middle of a view, say); the
/// world is scaled by zoom about it and turned rotation degrees clockwise, and a screen shake,
/// while it lasts, moves everything by a few screen pixels. "Screen" is the coordinates draws
/// are given in: window pixels, logical ones under a logical presentation (where
/// Input::GetMousePosition is given too, so that ScreenToWorld(Input::GetMousePosition()) is
/// the world point under the pointer), or the viewport's (the pointer less the viewport's
/// corner, in a split screen).
///
/// A position, origin or rotation that is no finite number, and a zoom that is not a positive
/// finite number, are refused in one line ("Camera zoom not set: 0 is not a positive finite
/// number") and the camera stays as it was; a zoom past [1/1024, 1024] is clamped to it.
#pragma once

#include <SDL3/SDL_rect.h>

#include <cstdint>

namespace pinewhistle {

class Camera2D {
public:
    /// The smallest zoom kept; smaller ones are clamped to it.
    static constexpr float kMinZoom = 1.0f / 1024.0f;
    /// The largest zoom kept; larger ones are clamped to it.
    static constexpr float kMaxZoom = 1024.0f;

    /// The world point seen at the origin.
    void SetPosition(SDL_FPoint world);
    /// The world point seen at the origin, without the shake.
    SDL_FPoint GetPosition() const;
    /// The screen point where the position is seen.
    void SetOrigin(SDL_FPoint screen);
    /// The screen point where the position is seen.
    SDL_FPoint GetOrigin() const;
    /// Screen pixels per world unit: 2 shows everything twice as large.
    void SetZoom(float zoom);
    /// Screen pixels per world unit.
    float GetZoom() const;
    /// Degrees clockwise the world is turned on screen.
    void SetRotation(float degrees);
    /// Degrees clockwise the world is turned on screen.
    float GetRotation() const;

    /// Where a world point is seen.
    SDL_FPoint WorldToScreen(SDL_FPoint world) const;
    /// The world point seen at a screen point: WorldToScreen's inverse.
    SDL_FPoint ScreenToWorld(SDL_FPoint screen) const;
    /// The smallest world rectangle holding everything seen in a screen rectangle (the view's
    /// area, whatever the turn): what lies wholly outside it is not seen.
    SDL_FRect VisibleWorld(const SDL_FRect& screen) const;

    /// Moves toward target: once the target leaves the dead zone (half-width and half-height
    /// in world units about the position), the position needed to bring it back to the zone's
    /// edge is approached at smoothing per second (the share of the way left that remains after
    /// one second is e^-smoothing; 0 or less, or an infinite one, jumps there), over seconds
    /// (nothing for 0, less, or no number).
    void Follow(SDL_FPoint target, SDL_FPoint deadZone, float smoothing, float seconds);
    /// Keeps the world seen in a view of viewSize screen pixels (unturned) inside bounds: the
    /// position is moved the least that does it, or centred on bounds along a side the view
    /// is larger than.
    void KeepInside(const SDL_FRect& bounds, SDL_FPoint viewSize);
    /// Shakes the screen by up to amplitude pixels, fading to nothing over seconds, from a
    /// seeded source: the same seed and the same Update steps shake alike. A new shake
    /// replaces the old; an amplitude or time of 0, less, or no number stops it.
    void Shake(float amplitude, float seconds, std::uint32_t seed);
    /// Advances the shake by seconds.
    void Update(float seconds);
    /// The shake's offset now, in screen pixels.
    SDL_FPoint GetShakeOffset() const;

private:
    SDL_FPoint position{0.0f, 0.0f};
    SDL_FPoint origin{0.0f, 0.0f};
    float zoom = 1.0f;
    float rotation = 0.0f;
    // The rotation's cosine and sine, worked out once for every point it turns.
    SDL_FPoint turn{1.0f, 0.0f};
    float shakeAmplitude = 0.0f;
    float shakeLength = 0.0f;
    float shakeLeft = 0.0f;
    std::uint32_t shakeState = 0;
    SDL_FPoint shakeOffset{0.0f, 0.0f};
};

} // namespace pinewhistle
