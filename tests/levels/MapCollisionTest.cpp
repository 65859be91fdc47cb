/*
 * Moves boxes through the collision built from a map and checks where they stop and what they hit.
 * A hit on a static shape carries an index that ObjectOf turns back into the map object's id,
 * while a hit on a whole solid cell is told by its kind.
 */
#include "pinewhistle/levels/MapCollision.h"

#include "LevelMaps.h"

#include <gtest/gtest.h>

using namespace pinewhistle;

TEST(MapCollisionTest, ABoxFallsOntoTheMapsSolidsAndSaysWhichObjectItMet)
{
    // Ground 4 x 3 cells; a solid crate (object 9) on the ground at the far left.
    const TileMap map =
        LevelMap({Ground(), ObjectLayer({Object(ObjectShape::Rectangle, 9, 0, 24, 8, 8)})});
    const MapCollision level(map);
    EXPECT_TRUE(level.Refused().empty());
    struct Case {
        const char* name;
        float x;
        float landsAt;
        int object;
    };
    // x is the box's left edge, so the boxes span 20 to 26, 52 to 58 and 1 to 7. Object -1 stands
    // for a grid cell and 0 for a tile's own shape, which belongs to no map object.
    const Case cases[] = {
        {"on a solid tile", 20.0f, 32.0f, -1},
        {"on the half-solid tile's top half edge", 52.0f, 24.0f, 0},
        {"on the crate", 1.0f, 24.0f, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SDL_FRect box{c.x, 0.0f, 6.0f, 6.0f};
        const MoveResult moved = level.Collision().MoveAndSlide(box, {0.0f, 64.0f});
        EXPECT_TRUE(moved.OnFloor());
        EXPECT_FLOAT_EQ(moved.position.y + box.h, c.landsAt);
        ASSERT_GE(moved.hitCount, 1u);
        const CollisionHit& what = moved.hits[0].what;
        if (c.object < 0) {
            EXPECT_EQ(what.kind, CollisionHit::Kind::Cell);
        } else {
            ASSERT_EQ(what.kind, CollisionHit::Kind::StaticShape);
            EXPECT_EQ(level.ObjectOf(what.shape), c.object);
        }
    }
    // An index beyond the shapes answers 0, as a tile's shape does.
    EXPECT_EQ(level.ObjectOf(99), 0);
}

TEST(MapCollisionTest, AMapWithoutSolidsCollidesWithNothing)
{
    const MapCollision level(LevelMap({TileLayer(2, 1, {1, 1})}));
    EXPECT_FALSE(level.Collision().Sweep({0.0f, -8.0f, 4.0f, 4.0f}, {0.0f, 64.0f}));
}
