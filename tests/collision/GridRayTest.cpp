// Rays against a grid of 16-pixel cells and against static shapes: the first hit's point,
// normal and distance, grazing that is not hitting, and rays that start inside.
#include "pinewhistle/collision/CollisionMap.h"
#include "pinewhistle/collision/SolidCellGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace pinewhistle;

namespace {

// Casts rays through a CollisionMap and compares the first hit with a point, normal and distance
// worked out by hand. Table rows hold a ray and an optional Hit, where an empty one means the ray
// must meet nothing, and ExpectHit compares the two. The same row type serves the solid cells that
// Cells sets up and a handful of static shapes. Two further tests put a cell and a shape on one
// ray, and send a ray across a very large grid.
struct Hit {
    SDL_FPoint point;
    SDL_FPoint normal;
    float distance;
};

struct Case {
    const char* name;
    SDL_FPoint from;
    SDL_FPoint to;
    std::optional<Hit> hit;
};

// A block at cell (5, 4) (x 80 to 96, y 64 to 80), a wall of two cells at column 7 rows 4 and
// 5, cells (1, 0) and (0, 1) meeting at a corner, and cell (2, 2).
SolidCellGrid Cells()
{
    SolidCellGrid grid(10, 10, 16, 16);
    grid.SetSolid(5, 4, true);
    grid.SetSolid(7, 4, true);
    grid.SetSolid(7, 5, true);
    grid.SetSolid(1, 0, true);
    grid.SetSolid(0, 1, true);
    grid.SetSolid(2, 2, true);
    return grid;
}

// The length from (0, 0) to (32, 32), the top left corner of cell (2, 2): about 45.25.
const float kDiagonal = 32.0f * std::sqrt(2.0f);

// Distances are in pixels from the ray's start: from x 40 to the block's side at 80 is 40, and
// from x -100 it is 180. A ray that starts inside a block hits at distance 0 with a normal
// pointing back against its direction; with no length there is no direction, so the normal is (0,
// 0). On a block's side the direction decides: heading in is a hit at 0, heading out is none.
const Case kGridCases[] = {
    {"to the right into a block", {40, 72}, {200, 72}, Hit{{80, 72}, {-1, 0}, 40}},
    {"down onto a block", {88, 0}, {88, 100}, Hit{{88, 64}, {0, -1}, 64}},
    {"to the left into a block", {100, 72}, {0, 72}, Hit{{96, 72}, {1, 0}, 4}},
    {"from outside the grid", {-100, 72}, {200, 72}, Hit{{80, 72}, {-1, 0}, 180}},
    {"short of the block", {40, 72}, {79, 72}, std::nullopt},
    {"along a block's top grazes it", {40, 64}, {100, 64}, std::nullopt},
    {"along the seam of a two-cell wall meets its face",
     {100, 80},
     {200, 80},
     Hit{{112, 80}, {-1, 0}, 12}},
    {"between two cells meeting at a corner", {0, 0}, {20, 20}, std::nullopt},
    {"through that corner to the cell beyond, met on its top",
     {0, 0},
     {64, 64},
     Hit{{32, 32}, {0, -1}, kDiagonal}},
    {"starting inside a block", {88, 72}, {200, 72}, Hit{{88, 72}, {-1, 0}, 0}},
    {"starting on a block's side", {80, 72}, {200, 72}, Hit{{80, 72}, {-1, 0}, 0}},
    {"starting on a block's side, leaving it", {80, 72}, {0, 72}, std::nullopt},
    {"of no length inside a block", {88, 72}, {88, 72}, Hit{{88, 72}, {0, 0}, 0}},
    {"of no length outside", {8, 100}, {8, 100}, std::nullopt},
    {"that is no number", {std::numeric_limits<float>::quiet_NaN(), 72}, {200, 72}, std::nullopt},
    {"to infinity", {40, 72}, {std::numeric_limits<float>::infinity(), 72}, std::nullopt},
};

// The ASSERT leaves just this helper, so the caller's loop still goes on to its next row. It also
// guards what follows: past it both optionals are filled or both are empty, and the early return
// covers the empty pair before anything is dereferenced.
void ExpectHit(const std::optional<RayHit>& found, const std::optional<Hit>& wanted)
{
    ASSERT_EQ(found.has_value(), wanted.has_value());
    if (!found) {
        return;
    }
    EXPECT_NEAR(found->point.x, wanted->point.x, 1e-4);
    EXPECT_NEAR(found->point.y, wanted->point.y, 1e-4);
    EXPECT_NEAR(found->normal.x, wanted->normal.x, 1e-6);
    EXPECT_NEAR(found->normal.y, wanted->normal.y, 1e-6);
    EXPECT_NEAR(found->distance, wanted->distance, 1e-4);
}

} // namespace

TEST(Raycast, AgainstTheGrid)
{
    const SolidCellGrid grid = Cells();
    CollisionMap map;
    map.SetGrid(&grid);
    for (const Case& row : kGridCases) {
        SCOPED_TRACE(row.name);
        ExpectHit(map.Raycast(row.from, row.to), row.hit);
    }
    // The ray runs along y 80, where row 4 ends and row 5 begins. Both cells of the wall touch it,
    // so the column is checked and the row is left open.
    const std::optional<RayHit> wall = map.Raycast({100, 80}, {200, 80});
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->what.kind, CollisionHit::Kind::Cell);
    EXPECT_EQ(wall->what.column, 7);
}

TEST(Raycast, AgainstShapes)
{
    CollisionMap map;
    ASSERT_TRUE(map.AddShape(SDL_FRect{0, 0, 10, 10}));
    ASSERT_TRUE(map.AddShape(Circle{{50, 100}, 10}));
    ASSERT_TRUE(map.AddShape(Segment{{100, 190}, {100, 210}}));
    const Case cases[] = {
        {"into a rectangle's side", {-10, 5}, {20, 5}, Hit{{0, 5}, {-1, 0}, 10}},
        {"along a rectangle's side", {-10, 0}, {20, 0}, std::nullopt},
        {"into a circle", {0, 100}, {100, 100}, Hit{{40, 100}, {-1, 0}, 40}},
        {"past a circle's edge", {0, 110}, {100, 110}, std::nullopt},
        {"starting inside a circle", {50, 100}, {50, 0}, Hit{{50, 100}, {0, 1}, 0}},
        {"across a segment", {0, 200}, {200, 200}, Hit{{100, 200}, {-1, 0}, 100}},
        {"across a segment from its other side",
         {200, 200},
         {0, 200},
         Hit{{100, 200}, {1, 0}, 100}},
        {"along a segment", {100, 100}, {100, 300}, std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ExpectHit(map.Raycast(row.from, row.to), row.hit);
    }
}

TEST(Raycast, TheNearerOfCellAndShapeWins)
{
    // Cell (5, 0) starts at x 80 and the rectangle at x 40, both across the ray at y 8. The shape
    // must win with distance 40, though the grid has a hit of its own to offer.
    SolidCellGrid grid(10, 10, 16, 16);
    grid.SetSolid(5, 0, true);
    CollisionMap map;
    map.SetGrid(&grid);
    ASSERT_TRUE(map.AddShape(SDL_FRect{40, 0, 4, 16}));
    const std::optional<RayHit> hit = map.Raycast({0, 8}, {200, 8});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->what.kind, CollisionHit::Kind::StaticShape);
    EXPECT_FLOAT_EQ(hit->distance, 40);
}

TEST(Raycast, CrossesALargeGridToItsFarCorner)
{
    // The last cell starts at 4095 * 16 = 65520 on both axes, and the ray's end lies far beyond
    // it. Floats of that size are about 0.004 apart, which the tolerance of 0.01 on the point
    // leaves room for.
    SolidCellGrid grid(4096, 4096, 16, 16);
    grid.SetSolid(4095, 4095, true);
    CollisionMap map;
    map.SetGrid(&grid);
    const std::optional<RayHit> hit = map.Raycast({8, 8}, {1e9f, 1e9f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->what.column, 4095);
    EXPECT_EQ(hit->what.row, 4095);
    EXPECT_NEAR(hit->point.x, 4095 * 16, 1e-2);
}
