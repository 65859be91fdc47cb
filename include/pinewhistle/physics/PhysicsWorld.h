/// @class pinewhistle::PhysicsWorld
/// A Box2D world (2.4) in the engine's units: bodies with shapes, stepped by the scene on the
/// engine's fixed step (EngineSettings's frame.fixedStep: each Update is one step of that dt),
/// contacts reported after each step, ray casts and area queries, joints, and a debug draw.
///
/// Units are stated once, here: every length and position is in pixels (y down, as drawn), and
/// GetPixelsPerMetre() pixels make the metre Box2D works in (32 unless chosen); angles are in
/// degrees clockwise; velocities in pixels (or degrees) per second; forces in kilogram-pixels
/// per second squared and impulses in kilogram-pixels per second, so that a force of mass ×
/// gravity holds a body up. Box2D tunes itself for bodies of 0.1 to 10 metres.
///
/// Every value is checked before Box2D sees it (Box2D stops the program on a value it cannot
/// take): a position, size, velocity, force or time that is no finite number, a size that is
/// not positive, a shape too small or too thin for Box2D is refused in one line through SDL's
/// log, "Physics: <what> refused: <why>", and changes nothing.
///
/// The same calls in the same order give the same positions, step for step, on one build: a
/// replay of a game's inputs replays its physics.
#pragma once

#include "pinewhistle/collision/ConvexPolygon.h"
#include "pinewhistle/collision/Shapes.h"
#include "pinewhistle/collision/SolidGrid.h"
#include "pinewhistle/physics/PhysicsTypes.h"

#include <SDL3/SDL_rect.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace pinewhistle {

class Renderer;
class TransformComponent;

class PhysicsWorld {
public:
    /// The scale unless one is chosen: 32 pixels make a metre.
    static constexpr float kDefaultPixelsPerMetre = 32.0f;
    /// Earth's gravity, 9.8 metres per second squared, straight down.
    static constexpr float kEarthGravity = 9.8f;

    /// A world of pixelsPerMetre pixels to the metre (kDefaultPixelsPerMetre when it is not a
    /// positive finite number) with Earth's gravity pointing down.
    explicit PhysicsWorld(float pixelsPerMetre = kDefaultPixelsPerMetre);
    /// Destroys every body and joint.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Pixels to the metre.
    float GetPixelsPerMetre() const;
    /// Gravity, in pixels per second squared.
    void SetGravity(SDL_FPoint gravity);
    /// Gravity, in pixels per second squared.
    SDL_FPoint GetGravity() const;

    /// Makes a body; the empty handle when an option is refused.
    BodyHandle CreateBody(const BodyOptions& options);
    /// Destroys the body, its shapes and its joints; its contacts end (reported after the next
    /// step). A handle of no live body does nothing.
    void DestroyBody(BodyHandle body);
    /// Whether the handle names a body of this world that is alive.
    bool IsAlive(BodyHandle body) const;
    /// How many bodies are alive.
    std::size_t BodyCount() const;

    /// Adds a box of width × height pixels centred on offset (in the body's own frame), turned
    /// angle degrees; false when refused.
    bool AddBox(BodyHandle body, float width, float height, const ShapeOptions& options = {},
                SDL_FPoint offset = {0.0f, 0.0f}, float angle = 0.0f);
    /// Adds a circle of radius pixels centred on offset; false when refused.
    bool AddCircle(BodyHandle body, float radius, const ShapeOptions& options = {},
                   SDL_FPoint offset = {0.0f, 0.0f});
    /// Adds a convex polygon, its corners in the body's own frame; false when refused (corners
    /// closer than Box2D can tell apart, or a sliver of no area at the world's scale).
    bool AddPolygon(BodyHandle body, const ConvexPolygon& polygon,
                    const ShapeOptions& options = {});
    /// Adds a two-sided edge (a segment in the body's own frame); false when refused.
    bool AddEdge(BodyHandle body, const Segment& edge, const ShapeOptions& options = {});
    /// Adds a chain of edges through the points (a loop back to the first when loop is true),
    /// smooth at its joins: the ground of a level, made of one shape rather than one per tile.
    /// Needs 2 points (3 for a loop), no two in a row closer than Box2D can tell apart; false
    /// when refused.
    bool AddChain(BodyHandle body, std::span<const SDL_FPoint> points, bool loop,
                  const ShapeOptions& options = {});

    /// Adds the outlines of the grid's solid cells (OutlineSolidCells) to the body as closed
    /// chains, one per region, each colliding from outside the solid only: a tile map's ground
    /// and walls as a few shapes, with no seams between tiles for a sliding body to catch on.
    /// False (nothing added) when an outline is refused, as AddChain refuses.
    bool AddSolidGrid(BodyHandle body, const SolidGrid& grid, const ShapeOptions& options = {});

    /// Steps the world by seconds (more than 0: the fixed step's dt), with 8 velocity and 3
    /// position iterations, then writes the bound transforms and hands each contact event of
    /// the step to the callback. A time refused does nothing.
    void Step(float seconds);
    /// The contact events of the last step (and of bodies destroyed before it), in the order
    /// Box2D found them; replaced at each step.
    std::span<const ContactEvent> GetContactEvents() const;
    /// Called once for each contact event after every step (none: events are only kept). It may
    /// create and destroy bodies, but not step the world.
    void SetContactCallback(std::function<void(const ContactEvent&)> callback);

    /// The body's origin, in pixels.
    SDL_FPoint GetPosition(BodyHandle body) const;
    /// The body's turn, in degrees clockwise.
    float GetRotation(BodyHandle body) const;
    /// Where the body was between the last two steps: alpha 0 at the one before, 1 at the last
    /// (for drawing between steps when frames come faster than steps).
    SDL_FPoint GetInterpolatedPosition(BodyHandle body, float alpha) const;
    /// Places and turns the body at once (a teleport); refused values change nothing.
    void SetTransform(BodyHandle body, SDL_FPoint position, float rotation);
    /// The body's velocity, in pixels per second.
    SDL_FPoint GetVelocity(BodyHandle body) const;
    /// Sets the body's velocity, in pixels per second.
    void SetVelocity(BodyHandle body, SDL_FPoint velocity);
    /// Sets the body's turning speed, in degrees per second clockwise.
    void SetAngularVelocity(BodyHandle body, float degreesPerSecond);
    /// Pushes the body's centre of mass for the next step, in kilogram-pixels per second squared.
    void ApplyForce(BodyHandle body, SDL_FPoint force);
    /// Changes the body's velocity at once by impulse over its mass, at its centre of mass, in
    /// kilogram-pixels per second.
    void ApplyImpulse(BodyHandle body, SDL_FPoint impulse);
    /// The body's mass in kilograms (0 for static and kinematic bodies).
    float GetMass(BodyHandle body) const;
    /// Whether the body is awake (stepped) rather than asleep at rest.
    bool IsAwake(BodyHandle body) const;

    /// Writes the body's position and rotation into transform after every step (and now), until
    /// unbound or the body is destroyed; null unbinds. The transform must stay where it is for
    /// as long as it is bound (a GameObject held by a std::unique_ptr, not one moved in a
    /// vector): it is written through its address.
    void Bind(BodyHandle body, TransformComponent* transform);

    /// The first solid shape (sensors are passed through) the ray from from to to meets, or
    /// nothing.
    std::optional<PhysicsRayHit> RayCast(SDL_FPoint from, SDL_FPoint to) const;
    /// Every body with a shape overlapping the rectangle, each once, in the order Box2D's
    /// broad phase gives them.
    std::vector<BodyHandle> QueryRect(const SDL_FRect& rect) const;

    /// Pins two bodies at a point; the empty handle when refused.
    JointHandle AddRevoluteJoint(BodyHandle a, BodyHandle b, const RevoluteOptions& options);
    /// Keeps two points on two bodies apart; the empty handle when refused.
    JointHandle AddDistanceJoint(BodyHandle a, BodyHandle b, const DistanceOptions& options);
    /// Holds two bodies together; the empty handle when refused.
    JointHandle AddWeldJoint(BodyHandle a, BodyHandle b, const WeldOptions& options);
    /// Destroys the joint; a handle of no live joint does nothing.
    void DestroyJoint(JointHandle joint);
    /// Whether the handle names a live joint of this world.
    bool IsAlive(JointHandle joint) const;

    /// Draws every shape's outline through the renderer (under its camera, if set), in Box2D's
    /// own colours: static bodies green, kinematic blue, dynamic ones pink (grey when asleep),
    /// and each joint as lines between its bodies and anchors.
    void DebugDraw(Renderer& renderer) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace pinewhistle
