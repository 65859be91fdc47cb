/// @file
/// The values a PhysicsWorld takes and gives: handles of bodies and joints, how a body and a
/// shape are made, contact events, ray hits. Every length and position is in the game's pixels
/// (y down), every angle in degrees clockwise, as the rest of the engine has them; the world
/// turns them into Box2D's metres by its pixels-per-metre scale.
#pragma once

#include <SDL3/SDL_rect.h>

#include <cstdint>

namespace pinewhistle {

/// A body of a PhysicsWorld. A handle outlives its body harmlessly: once the body is destroyed
/// (or for the empty handle) every call taking it does nothing and answers zeros.
struct BodyHandle {
    /// The body's slot in its world.
    std::uint32_t index = 0;
    /// Which body of that slot; 0 for the empty handle.
    std::uint32_t generation = 0;

    /// Whether the handle names a body (alive or not).
    explicit operator bool() const { return generation != 0; }
    /// Whether two handles name one body.
    friend bool operator==(const BodyHandle&, const BodyHandle&) = default;
};

/// A joint of a PhysicsWorld; like BodyHandle, harmless once its joint is gone (destroyed, or
/// with one of its bodies).
struct JointHandle {
    /// The joint's slot in its world.
    std::uint32_t index = 0;
    /// Which joint of that slot; 0 for the empty handle.
    std::uint32_t generation = 0;

    /// Whether the handle names a joint (alive or not).
    explicit operator bool() const { return generation != 0; }
    /// Whether two handles name one joint.
    friend bool operator==(const JointHandle&, const JointHandle&) = default;
};

/// How a body moves.
enum class BodyType {
    Static,    ///< Never moves: ground, walls.
    Kinematic, ///< Moves at the velocity it is given, pushed by nothing: moving platforms.
    Dynamic,   ///< Moved by gravity, forces and contacts.
};

/// How a body is made.
struct BodyOptions {
    /// How it moves.
    BodyType type = BodyType::Dynamic;
    /// Where its origin is, in pixels.
    SDL_FPoint position{0.0f, 0.0f};
    /// How far it is turned, in degrees clockwise.
    float rotation = 0.0f;
    /// Its velocity, in pixels per second.
    SDL_FPoint velocity{0.0f, 0.0f};
    /// Its turning speed, in degrees per second clockwise.
    float angularVelocity = 0.0f;
    /// How fast its velocity decays, per second (0: not at all).
    float linearDamping = 0.0f;
    /// How fast its turning decays, per second.
    float angularDamping = 0.0f;
    /// How much of the world's gravity it feels.
    float gravityScale = 1.0f;
    /// Never turns (a platformer's player).
    bool fixedRotation = false;
    /// Swept against other dynamic bodies too, so that a fast one (a bullet) passes none.
    bool bullet = false;
    /// May fall asleep when it comes to rest, saving the work of stepping it.
    bool allowSleep = true;
};

/// How a shape on a body is made.
struct ShapeOptions {
    /// Mass per area, in kilograms per square metre (a 1-metre box of density 1 weighs 1 kg).
    float density = 1.0f;
    /// Friction against what it touches, 0 (ice) up.
    float friction = 0.2f;
    /// Bounce, 0 (none) to 1 (all of it kept).
    float restitution = 0.0f;
    /// Reports contacts but pushes nothing (a pickup, a trigger, a foot sensor).
    bool sensor = false;
    /// The game's own number for the shape, given back in contact events and ray hits.
    std::uint32_t tag = 0;
    /// The collision groups the shape is in, one bit each.
    std::uint16_t category = 0x0001;
    /// The groups it collides with: two shapes collide when each one's mask has a bit of the
    /// other's category.
    std::uint16_t mask = 0xFFFF;
};

/// Two shapes that began or ended touching (or, for a sensor, overlapping) during a step.
struct ContactEvent {
    /// True when they began, false when they ended.
    bool began = true;
    /// True when either shape is a sensor.
    bool sensor = false;
    /// One body.
    BodyHandle bodyA;
    /// The other body.
    BodyHandle bodyB;
    /// The tag of body A's shape.
    std::uint32_t tagA = 0;
    /// The tag of body B's shape.
    std::uint32_t tagB = 0;
};

/// The first shape a ray meets.
struct PhysicsRayHit {
    /// The body met.
    BodyHandle body;
    /// The tag of the shape met.
    std::uint32_t tag = 0;
    /// Where, in pixels.
    SDL_FPoint point{0.0f, 0.0f};
    /// The surface's unit normal there, toward the ray's start.
    SDL_FPoint normal{0.0f, 0.0f};
    /// How far from the ray's start, in pixels.
    float distance = 0.0f;
};

/// A revolute joint: two bodies pinned at one point, turning about it (a wheel, a door, a
/// pendulum), optionally within limits and driven by a motor.
struct RevoluteOptions {
    /// The pin, in pixels in the world.
    SDL_FPoint anchor{0.0f, 0.0f};
    /// Whether the turn is kept within [lowerAngle, upperAngle].
    bool limited = false;
    /// The least turn from where the bodies were made, in degrees clockwise.
    float lowerAngle = 0.0f;
    /// The greatest turn, in degrees clockwise.
    float upperAngle = 0.0f;
    /// Whether a motor drives the turn.
    bool motor = false;
    /// The motor's speed, in degrees per second clockwise.
    float motorSpeed = 0.0f;
    /// The most torque the motor gives, in newton-metres.
    float maxMotorTorque = 0.0f;
    /// Whether the two bodies still collide with each other.
    bool collideConnected = false;
};

/// A distance joint: two points on two bodies kept apart by a length (a rod), or within a range
/// (a rope), or pulled toward it by a spring.
struct DistanceOptions {
    /// The point on body A, in pixels in the world.
    SDL_FPoint anchorA{0.0f, 0.0f};
    /// The point on body B, in pixels in the world.
    SDL_FPoint anchorB{0.0f, 0.0f};
    /// The shortest length, in pixels; 0 or less takes the anchors' distance.
    float minLength = 0.0f;
    /// The longest length, in pixels; 0 or less takes the anchors' distance.
    float maxLength = 0.0f;
    /// The spring's stiffness in newtons per metre; 0 makes the joint rigid between the two.
    float stiffness = 0.0f;
    /// The spring's damping in newton-seconds per metre.
    float damping = 0.0f;
    /// Whether the two bodies still collide with each other.
    bool collideConnected = false;
};

/// A weld joint: two bodies held together at a point as one (a crate glued to a platform).
struct WeldOptions {
    /// The point, in pixels in the world.
    SDL_FPoint anchor{0.0f, 0.0f};
    /// Whether the two bodies still collide with each other.
    bool collideConnected = false;
};

} // namespace pinewhistle
