// The physics world in the engine's units against Box2D driven directly, and its handles,
// contact events, queries, joints and refusals.
#include "pinewhistle/physics/PhysicsWorld.h"

#include "SdlLogCapture.h"
#include "pinewhistle/collision/SolidCellGrid.h"
#include "pinewhistle/components/TransformComponent.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace pinewhistle;

namespace {

constexpr float kStep = 1.0f / 60.0f;
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

// A static floor 800 pixels wide whose top is at y = 400.
BodyHandle AddFloor(PhysicsWorld& world)
{
    const BodyHandle floor = world.CreateBody({.type = BodyType::Static, .position = {400, 410}});
    EXPECT_TRUE(world.AddBox(floor, 800, 20));
    return floor;
}

// The position is the crate's centre. At the default 32 pixels a metre it is a box of one metre,
// which keeps the numbers in the tests simple.
BodyHandle AddCrate(PhysicsWorld& world, SDL_FPoint at, std::uint32_t tag = 0)
{
    const BodyHandle crate = world.CreateBody({.position = at});
    EXPECT_TRUE(world.AddBox(crate, 32, 32, {.tag = tag}));
    return crate;
}

} // namespace

// Runs one scene twice, in pixels through PhysicsWorld and in metres through Box2D, and compares
// the crate after every step. Equality is exact, so both sides need the same values, the same
// order of creation and the same step settings.
TEST(PhysicsWorld, StepsAsBox2DDrivenDirectlyInMetres)
{
    PhysicsWorld world;
    AddFloor(world);
    const BodyHandle crate = AddCrate(world, {400, 100});
    world.SetVelocity(crate, {64, 0});

    // The same world in metres at 32 pixels a metre.
    b2World direct(b2Vec2(0.0f, 9.8f));
    b2BodyDef floorDef;
    // 400 / 32 = 12.5 and 410 / 32 = 12.8125. SetAsBox takes half sizes, so the 800 x 20 floor
    // becomes 12.5 and 0.3125.
    floorDef.position.Set(12.5f, 12.8125f);
    b2PolygonShape floorShape;
    floorShape.SetAsBox(12.5f, 0.3125f);
    direct.CreateBody(&floorDef)->CreateFixture(&floorShape, 1.0f);
    b2BodyDef crateDef;
    crateDef.type = b2_dynamicBody;
    crateDef.position.Set(12.5f, 3.125f);
    // 64 pixels a second are 2 metres a second.
    crateDef.linearVelocity.Set(2.0f, 0.0f);
    b2PolygonShape crateShape;
    crateShape.SetAsBox(0.5f, 0.5f);
    b2FixtureDef crateFixture;
    crateFixture.shape = &crateShape;
    // AddCrate leaves density and friction at the world's defaults, so these two must equal them.
    // A change of those defaults has to be repeated here.
    crateFixture.density = 1.0f;
    crateFixture.friction = 0.2f;
    b2Body* directCrate = direct.CreateBody(&crateDef);
    directCrate->CreateFixture(&crateFixture);

    for (int step = 0; step < 180; ++step) {
        world.Step(kStep);
        // 8 velocity and 3 position iterations. Other counts would solve the contacts differently
        // and break the exact comparison once the crate lands.
        direct.Step(kStep, 8, 3);
        // Multiplying by 32, a power of two, loses no bits of a float, so the scale itself brings
        // in no difference.
        ASSERT_EQ(world.GetPosition(crate).x, directCrate->GetPosition().x * 32.0f) << step;
        ASSERT_EQ(world.GetPosition(crate).y, directCrate->GetPosition().y * 32.0f) << step;
    }
    // Landed: the crate's centre half its size above the floor, within Box2D's skin.
    EXPECT_NEAR(world.GetPosition(crate).y, 384.0f, 0.5f);
    // One square metre at density 1; the mass is in Box2D's units and not scaled by pixels.
    EXPECT_FLOAT_EQ(world.GetMass(crate), 1.0f);
}

TEST(PhysicsWorld, GravityIsStatedInPixels)
{
    PhysicsWorld world(64.0f);
    EXPECT_FLOAT_EQ(world.GetPixelsPerMetre(), 64.0f);
    EXPECT_FLOAT_EQ(world.GetGravity().y, 9.8f * 64.0f);
    const BodyHandle ball = world.CreateBody({});
    ASSERT_TRUE(world.AddCircle(ball, 8));
    for (int step = 0; step < 60; ++step) {
        world.Step(kStep);
    }
    // Sixty steps of 1/60 make one second, so the speed gained equals the gravity: 9.8 * 64 =
    // 627.2 pixels a second.
    EXPECT_NEAR(world.GetVelocity(ball).y, 9.8f * 64.0f, 0.01f);
    // A scale that is not positive is replaced by the default one.
    EXPECT_FLOAT_EQ(PhysicsWorld(-1.0f).GetPixelsPerMetre(), PhysicsWorld::kDefaultPixelsPerMetre);
}

// Builds and runs the same busy scene twice and compares the results exactly. One world may not
// depend on anything left by an earlier one, nor on addresses or the clock.
TEST(PhysicsWorld, TheSameCallsGiveTheSamePositions)
{
    const auto run = [] {
        PhysicsWorld world;
        AddFloor(world);
        std::vector<BodyHandle> crates;
        // Crates 32 pixels high are stacked 34 apart, from y = 360 up to 360 - 34 * 39 = -966, and
        // shifted sideways by up to 49. They topple and collide, so a small difference in order
        // would spread.
        for (int i = 0; i < 40; ++i) {
            crates.push_back(AddCrate(world, {300.0f + 7.0f * static_cast<float>(i % 8),
                                              360.0f - 34.0f * static_cast<float>(i)}));
        }
        std::vector<float> positions;
        for (int step = 0; step < 240; ++step) {
            // Destroying and creating a body midway brings the reuse of slots into the comparison.
            if (step == 100) {
                world.DestroyBody(crates[3]);
                crates[3] = AddCrate(world, {500, 0});
            }
            world.ApplyImpulse(crates[static_cast<std::size_t>(step % 40)], {0.5f, -0.25f});
            world.Step(kStep);
        }
        for (const BodyHandle crate : crates) {
            positions.push_back(world.GetPosition(crate).x);
            positions.push_back(world.GetPosition(crate).y);
            positions.push_back(world.GetRotation(crate));
        }
        return positions;
    };
    EXPECT_EQ(run(), run());
}

TEST(PhysicsWorld, HandlesOutliveTheirBodiesHarmlessly)
{
    PhysicsWorld world;
    const BodyHandle first = AddCrate(world, {10, 20});
    EXPECT_TRUE(world.IsAlive(first));
    EXPECT_EQ(world.BodyCount(), 1u);
    world.DestroyBody(first);
    EXPECT_FALSE(world.IsAlive(first));
    EXPECT_EQ(world.BodyCount(), 0u);
    // The slot is used again, under a new generation.
    const BodyHandle second = AddCrate(world, {30, 40});
    // Same index as before, so the generation alone tells the two handles apart.
    EXPECT_EQ(second.index, first.index);
    EXPECT_FALSE(world.IsAlive(first));
    // These calls use the old handle and must do nothing. Were the generation not checked, they
    // would destroy or push the second crate, which now holds that slot.
    world.DestroyBody(first);
    world.SetVelocity(first, {100, 0});
    EXPECT_TRUE(world.IsAlive(second));
    EXPECT_EQ(world.GetPosition(second).x, 30.0f);
    // A dead handle reads as position 0, not as the place where the body last was.
    EXPECT_EQ(world.GetPosition(first).x, 0.0f);
    EXPECT_FALSE(world.AddBox(first, 10, 10));
    EXPECT_FALSE(world.IsAlive(BodyHandle{}));
}

TEST(PhysicsWorld, ContactsAndSensorsAreReportedAfterTheStep)
{
    PhysicsWorld world;
    AddFloor(world);
    const BodyHandle pickup = world.CreateBody({.type = BodyType::Static, .position = {400, 300}});
    // A sensor reports touching but does not push, so the crate falls on through it to the floor.
    ASSERT_TRUE(world.AddCircle(pickup, 10, {.sensor = true, .tag = 7}));
    const BodyHandle crate = AddCrate(world, {400, 200}, 3);
    std::vector<ContactEvent> delivered;
    world.SetContactCallback([&](const ContactEvent& event) { delivered.push_back(event); });

    std::vector<ContactEvent> polled;
    for (int step = 0; step < 120; ++step) {
        world.Step(kStep);
        // The list holds the events of the latest step, so it must be copied after each one or
        // earlier events are lost.
        polled.insert(polled.end(), world.GetContactEvents().begin(),
                      world.GetContactEvents().end());
    }
    // The crate falls through the pickup (begin, end), then lands on the floor (begin).
    ASSERT_EQ(polled.size(), 3u);
    EXPECT_TRUE(polled[0].began && polled[0].sensor);
    EXPECT_FALSE(polled[1].began);
    EXPECT_TRUE(polled[1].sensor);
    EXPECT_TRUE(polled[2].began && !polled[2].sensor);
    const ContactEvent& entered = polled[0];
    // Which body is A is left open, so the test looks first and then reads the tags from the
    // matching side.
    const bool crateIsA = entered.bodyA == crate;
    EXPECT_EQ(crateIsA ? entered.bodyB : entered.bodyA, pickup);
    EXPECT_EQ(crateIsA ? entered.tagA : entered.tagB, 3u);
    EXPECT_EQ(crateIsA ? entered.tagB : entered.tagA, 7u);
    // The callback and the list are two ways to the same events, so both must have seen three.
    EXPECT_EQ(delivered.size(), polled.size());

    // A destroyed body's contacts end, reported with the next step.
    world.DestroyBody(crate);
    world.Step(kStep);
    ASSERT_EQ(world.GetContactEvents().size(), 1u);
    EXPECT_FALSE(world.GetContactEvents()[0].began);
}

TEST(PhysicsWorld, RayCastsAndAreaQueries)
{
    PhysicsWorld world;
    const BodyHandle floor = AddFloor(world);
    const BodyHandle trigger = world.CreateBody({.type = BodyType::Static, .position = {100, 300}});
    ASSERT_TRUE(world.AddBox(trigger, 50, 50, {.sensor = true}));
    const BodyHandle crate = AddCrate(world, {600, 384});

    // The line passes through the trigger, between y = 275 and 325, yet the floor at 400 is the
    // first hit: rays ignore sensors.
    const std::optional<PhysicsRayHit> down = world.RayCast({100, 0}, {100, 500});
    ASSERT_TRUE(down);
    EXPECT_EQ(down->body, floor);
    EXPECT_NEAR(down->point.y, 400.0f, 0.01f);
    // The normal points out of the surface towards the ray's start, and up is negative y.
    EXPECT_NEAR(down->normal.y, -1.0f, 1e-6f);
    EXPECT_NEAR(down->distance, 400.0f, 0.01f);
    // This ray ends at y = 200, above both bodies; a ray is not extended beyond its end.
    EXPECT_FALSE(world.RayCast({100, 0}, {100, 200}));
    EXPECT_FALSE(world.RayCast({kNaN, 0}, {100, 200}));

    // The crate covers 584 to 616 by 368 to 400, and the rectangle ends at y = 380, so it does not
    // reach the floor.
    const std::vector<BodyHandle> nearCrate = world.QueryRect({590, 360, 20, 20});
    ASSERT_EQ(nearCrate.size(), 1u);
    EXPECT_EQ(nearCrate[0], crate);
    EXPECT_TRUE(world.QueryRect({0, 0, 20, 20}).empty());
    // Three bodies: area queries count the sensor that the ray passed through.
    EXPECT_EQ(world.QueryRect({0, 0, 800, 500}).size(), 3u);
}

TEST(PhysicsWorld, JointsHoldAndGoWithTheirBodies)
{
    PhysicsWorld world;
    const BodyHandle pin = world.CreateBody({.type = BodyType::Static, .position = {400, 100}});
    ASSERT_TRUE(world.AddCircle(pin, 4));
    const BodyHandle bob = world.CreateBody({.position = {500, 100}});
    ASSERT_TRUE(world.AddCircle(bob, 8));
    // The anchors are world points at the two centres, 100 pixels apart, and that distance is what
    // the rod keeps.
    const JointHandle rod = world.AddDistanceJoint(pin, bob, {{400, 100}, {500, 100}});
    ASSERT_TRUE(world.IsAlive(rod));
    const BodyHandle wheel = world.CreateBody({.position = {200, 100}});
    ASSERT_TRUE(world.AddCircle(wheel, 16));
    const BodyHandle axle = world.CreateBody({.type = BodyType::Static, .position = {200, 100}});
    // The motor's speed is in degrees a second, so 60 steps of 1/60 turn the wheel by about 90
    // degrees.
    const JointHandle hinge = world.AddRevoluteJoint(
        axle, wheel,
        {.anchor = {200, 100}, .motor = true, .motorSpeed = 90, .maxMotorTorque = 100});
    ASSERT_TRUE(world.IsAlive(hinge));
    const BodyHandle glued = world.CreateBody({.position = {216, 100}});
    ASSERT_TRUE(world.AddBox(glued, 8, 8));
    ASSERT_TRUE(world.IsAlive(world.AddWeldJoint(wheel, glued, {.anchor = {208, 100}})));

    for (int step = 0; step < 60; ++step) {
        world.Step(kStep);
    }
    // The bob swings on its rod, the wheel turns on its axle at the motor's speed.
    const SDL_FPoint at = world.GetPosition(bob);
    EXPECT_NEAR(std::hypot(at.x - 400.0f, at.y - 100.0f), 100.0f, 0.5f);
    // The distance alone would also hold for a bob that never moved, so it must have swung down by
    // more than 50 pixels too.
    EXPECT_GT(at.y, 150.0f);
    EXPECT_NEAR(world.GetPosition(wheel).x, 200.0f, 0.05f);
    EXPECT_NEAR(world.GetRotation(wheel), 90.0f, 5.0f);

    // The rod goes with either of its bodies: the bob is destroyed, the pin is not, and the rod's
    // handle is dead.
    world.DestroyBody(bob);
    EXPECT_FALSE(world.IsAlive(rod));
    world.DestroyJoint(hinge);
    EXPECT_FALSE(world.IsAlive(hinge));
    // A joint needs two different bodies.
    EXPECT_FALSE(world.AddWeldJoint(wheel, wheel, {}));
}

TEST(PhysicsWorld, ChainGroundAndBoundTransforms)
{
    PhysicsWorld world;
    const BodyHandle ground = world.CreateBody({.type = BodyType::Static});
    // The ground is at 400 up to x = 300 and then steps up to 380. The crate at x = 100 lands on
    // the lower part, its centre at 400 - 16 = 384.
    const SDL_FPoint steps[] = {{0, 400}, {300, 400}, {300, 380}, {800, 380}};
    ASSERT_TRUE(world.AddChain(ground, steps, false));
    const BodyHandle crate = AddCrate(world, {100, 300});
    TransformComponent transform;
    // Binding writes the body's position into the transform at once, and each step writes it
    // again. The world keeps the pointer, so the transform must outlive the binding.
    world.Bind(crate, &transform);
    EXPECT_EQ(transform.y, 300.0f);
    for (int step = 0; step < 120; ++step) {
        world.Step(kStep);
    }
    EXPECT_NEAR(world.GetPosition(crate).y, 384.0f, 0.5f);
    EXPECT_EQ(transform.x, world.GetPosition(crate).x);
    EXPECT_EQ(transform.y, world.GetPosition(crate).y);
    // The fall takes well under a second, and the rest of the two seconds lets Box2D put the still
    // crate to sleep.
    EXPECT_FALSE(world.IsAwake(crate));
    // Between the last two steps the interpolated position lies between them.
    world.SetVelocity(crate, {60, 0});
    world.Step(kStep);
    const SDL_FPoint half = world.GetInterpolatedPosition(crate, 0.5f);
    EXPECT_NEAR(half.x, world.GetPosition(crate).x - 0.5f, 0.01f);
    // A null transform ends the binding: the next step moves the crate and leaves the transform as
    // it was.
    world.Bind(crate, nullptr);
    world.Step(kStep);
    EXPECT_NE(transform.x, world.GetPosition(crate).x);
}

TEST(PhysicsWorld, RefusesWhatBox2DWouldStopOn)
{
    PhysicsWorld world;
    const BodyHandle body = world.CreateBody({.position = {100, 100}});
    // At 32 pixels a metre, 0.01 pixel is about 0.0003 metres. ConvexPolygon::Make accepts these
    // corners, so the refusal has to come from the world, which knows the scale.
    const SDL_FPoint tiny[] = {{0, 0}, {0.01f, 0}, {0, 0.01f}};
    const SDL_FPoint sliver[] = {{0, 0}, {100, 0}, {50, 0.0001f}};
    // The first two points are not equal, just 0.001 pixel apart, and that counts as repeated.
    const SDL_FPoint repeated[] = {{0, 0}, {0, 0.001f}, {50, 0}};
    const SDL_FPoint one[] = {{0, 0}};
    struct Row {
        const char* name;
        // Holds the call without making it, so that it runs inside the loop while that row's log
        // is being captured.
        std::function<bool()> call;
    };
    const Row rows[] = {
        {"a body that is no number",
         [&] {
             return bool(world.CreateBody({.position = {kNaN, 0}}));
         }},
        {"a body too far away",
         [&] {
             return bool(world.CreateBody({.position = {1e30f, 0}}));
         }},
        {"an infinite velocity",
         [&] {
             return bool(world.CreateBody({.velocity = {kInfinity, 0}}));
         }},
        {"a box of no width", [&] { return world.AddBox(body, 0, 10); }},
        {"a box that is no number", [&] { return world.AddBox(body, kNaN, 10); }},
        {"a box turned by infinity", [&] { return world.AddBox(body, 10, 10, {}, {}, kInfinity); }},
        {"a negative density", [&] { return world.AddBox(body, 10, 10, {.density = -1}); }},
        {"a circle of negative radius", [&] { return world.AddCircle(body, -1); }},
        {"a polygon too small at this scale",
         [&] { return world.AddPolygon(body, *ConvexPolygon::Make(tiny)); }},
        {"a polygon too thin",
         [&] { return world.AddPolygon(body, *ConvexPolygon::Make(sliver)); }},
        {"an edge of no length",
         [&] {
             return world.AddEdge(body, {{5, 5}, {5, 5}});
         }},
        {"a chain of one point", [&] { return world.AddChain(body, one, false); }},
        {"a chain with a point repeated", [&] { return world.AddChain(body, repeated, false); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SdlLogCapture log;
        EXPECT_FALSE(row.call());
        // One refusal gives one message, neither silence nor a repeat.
        ASSERT_EQ(log.Messages().size(), 1u);
        // rfind with position 0 tests for a prefix: it returns 0 when the message starts with
        // "Physics: ".
        EXPECT_EQ(log.Messages()[0].rfind("Physics: ", 0), 0u) << log.Messages()[0];
    }

    SdlLogCapture log;
    world.SetVelocity(body, {kNaN, 0});
    world.ApplyForce(body, {0, kInfinity});
    world.ApplyImpulse(body, {kNaN, kNaN});
    world.SetTransform(body, {kNaN, 0}, 0);
    world.SetGravity({0, kNaN});
    world.Step(kNaN);
    world.Step(0.0f);
    world.Step(-kStep);
    // Five refused changes and three refused steps, each with a message of its own. A step of zero
    // or negative time is refused like one that is no number.
    EXPECT_EQ(log.Messages().size(), 8u);
    world.Step(kStep);
    // One valid step shows that none of the refused values got in: x is untouched, and y has moved
    // by ordinary gravity and is still finite.
    EXPECT_EQ(world.GetPosition(body).x, 100.0f);
    EXPECT_TRUE(std::isfinite(world.GetPosition(body).y));
}

TEST(PhysicsWorld, GroundFromSolidCellsHasNoSeams)
{
    // A floor of 40 cells of 16 pixels with its top at y = 320, and a step up at the far end.
    SolidCellGrid grid(40, 22, 16, 16);
    for (int column = 0; column < 40; ++column) {
        grid.SetSolid(column, 20, true);
        grid.SetSolid(column, 21, true);
    }
    // The cell at column 39, row 19 covers x from 624 to 640 and y from 304 to 320, a wall at the
    // crate's height.
    grid.SetSolid(39, 19, true);
    PhysicsWorld world;
    const BodyHandle ground = world.CreateBody({.type = BodyType::Static});
    ASSERT_TRUE(world.AddSolidGrid(ground, grid, {.friction = 0.0f}));
    // A crate slid along the floor on no friction keeps its speed over every seam between
    // cells, until the step stops it.
    const BodyHandle crate = world.CreateBody({.position = {40, 300}, .fixedRotation = true});
    ASSERT_TRUE(world.AddBox(crate, 24, 24, {.friction = 0.0f}));
    // Half a second to fall the 8 pixels to the floor and settle, so that the landing does not
    // disturb the speed measured next.
    for (int step = 0; step < 30; ++step) {
        world.Step(kStep);
    }
    world.SetVelocity(crate, {300, 0});
    float slowest = 300.0f;
    // At 300 pixels a second the crate moves 5 a step, so 90 steps take it from 40 to about 490,
    // over some 28 seams. The bound at 580 keeps the measuring clear of the wall, which it touches
    // at 612.
    for (int step = 0; step < 90 && world.GetPosition(crate).x < 580.0f; ++step) {
        world.Step(kStep);
        // The lowest speed is kept because a catch on one seam could be hidden by looking at the
        // end alone.
        slowest = std::min(slowest, world.GetVelocity(crate).x);
    }
    EXPECT_NEAR(world.GetPosition(crate).y, 308.0f, 0.5f);
    EXPECT_GT(slowest, 299.0f);
    for (int step = 0; step < 60; ++step) {
        world.Step(kStep);
    }
    // The wall's face at 624 less half the crate's width.
    EXPECT_NEAR(world.GetPosition(crate).x, 624.0f - 12.0f, 0.5f);
}
