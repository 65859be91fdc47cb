/*
 * Turns the small test maps into bodies of a physics world and checks them by what the world then
 * does. One test counts the bodies and casts a ray at them, one drops a box until it rests, and
 * one gives a shape the world cannot hold. Each test makes its own world, so no body is left over
 * from another.
 */
#include "pinewhistle/levels/MapBodies.h"

#include "LevelMaps.h"

#include <gtest/gtest.h>

using namespace pinewhistle;

namespace {

// Drops a box and returns the y of its lower edge after 180 steps, three seconds of falling and
// settling. The body's position is the box's centre: a 6 pixel box on a top at 32 has its centre
// near 29, and 29 + 3 gives 32.
float RestingBottom(PhysicsWorld& world, SDL_FPoint start, float size)
{
    BodyOptions falling;
    falling.position = start;
    falling.fixedRotation = true;
    const BodyHandle box = world.CreateBody(falling);
    EXPECT_TRUE(world.AddBox(box, size, size));
    for (int step = 0; step < 180; ++step) {
        world.Step(1.0f / 60.0f);
    }
    return world.GetPosition(box).y + size / 2.0f;
}

} // namespace

TEST(MapBodiesTest, TheSolidTilesAreOneBodyAndEachSolidObjectOneOfItsOwn)
{
    MapObject slope = Object(ObjectShape::Polyline, 5, 0, 0);
    slope.points = {{0, 0}, {8, 8}, {16, 8}};
    const TileMap map =
        LevelMap({Ground(), ObjectLayer({Object(ObjectShape::Ellipse, 4, 0, 0, 8, 8), slope,
                                         Object(ObjectShape::Point, 6, 0, 0)})});
    PhysicsWorld world;
    const MapBodies bodies = AddMapBodies(world, map);
    EXPECT_TRUE(world.IsAlive(bodies.tiles));
    ASSERT_EQ(bodies.objects.size(), 3u) << "the circle, the polyline, the tiles' shapes";
    EXPECT_EQ(bodies.objects[0].object, 4);
    EXPECT_EQ(bodies.objects[1].object, 5);
    EXPECT_EQ(bodies.objects[2].object, 0);
    // The tiles' body and the three in the objects list; the refused point adds none.
    EXPECT_EQ(world.BodyCount(), 4u);
    ASSERT_EQ(bodies.refused.size(), 1u);
    EXPECT_EQ(bodies.refused[0], "object 6 left out of collision: a point has no shape");

    // At x = 4 the circle's top is at y = 0 and the polyline passes at y = 4, so a ray from above
    // must meet the circle first.
    const std::optional<PhysicsRayHit> hit = world.RayCast({4.0f, -20.0f}, {4.0f, 20.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, bodies.objects[0].body) << "the circle, above the polyline";
}

TEST(MapBodiesTest, ABodyComesToRestOnTheTilesAndOnATilesOwnShape)
{
    const TileMap map = LevelMap({Ground()});
    struct Case {
        const char* name;
        float x;
        float bottom;
    };
    // x is the box's centre: 24 lies in column 1, over the bottom row whose top is 2 * 16 = 32,
    // and 56 in column 3, where the half tile's shape begins at 16 + 8 = 24.
    const Case cases[] = {{"a solid tile", 24.0f, 32.0f}, {"the half-solid tile", 56.0f, 24.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        const MapBodies bodies = AddMapBodies(world, map);
        EXPECT_TRUE(bodies.refused.empty());
        EXPECT_NEAR(RestingBottom(world, {c.x, 0.0f}, 6.0f), c.bottom, 0.5f);
    }
}

TEST(MapBodiesTest, AShapeTooSmallForTheWorldIsLeftOutAndSaidSo)
{
    const TileMap map =
        LevelMap({ObjectLayer({Object(ObjectShape::Rectangle, 3, 0, 0, 0.001f, 0.001f)})});
    PhysicsWorld world;
    const MapBodies bodies = AddMapBodies(world, map);
    EXPECT_FALSE(bodies.tiles);
    ASSERT_EQ(bodies.refused.size(), 1u);
    EXPECT_EQ(bodies.refused[0],
              "object 3 left out of physics: too small or too thin for the world");
}
