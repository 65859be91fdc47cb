// A box moved and slid against a grid of 16-pixel cells and against static shapes, against
// positions worked out by hand: landing, resting, walls, corners met exactly diagonally, speeds
// that would tunnel if the move were not swept, and values refused.
#include "pinewhistle/collision/CollisionMap.h"
#include "pinewhistle/collision/SolidCellGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace pinewhistle;

namespace {

// Moves boxes through a CollisionMap with MoveAndSlide and compares where they end and what they
// touched with values worked out by hand. Table rows give a box, a motion, the final top left
// corner and the contacts in order, and ExpectMove runs one row. The grid rows are used twice,
// once with the room at the origin and once with it shifted. Other tests feed each resulting
// position into the next move, as a game would frame by frame, to show that rounding does not
// build up into a false contact.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

// A floor along row 10 (y 160 to 176), a wall in column 15 (x 240 to 256) above it, and one
// block at cell (5, 5) (x and y 80 to 96).
SolidCellGrid Room()
{
    // The floor and the wall meet at the corner (240, 160), which the diagonal rows aim for. The
    // wall fills rows 0 to 9 and the floor row 10, so no cell is set twice.
    SolidCellGrid grid(20, 12, 16, 16);
    for (int column = 0; column < 20; ++column) {
        grid.SetSolid(column, 10, true);
    }
    for (int row = 0; row < 10; ++row) {
        grid.SetSolid(15, row, true);
    }
    grid.SetSolid(5, 5, true);
    return grid;
}

// The time is a fraction of the whole motion, also for a contact met after sliding. A box whose
// bottom is at 110, falling 100 towards the floor at 160, touches at 50 / 100 = 0.5. In the corner
// of floor and wall both contacts have 0.5, where a time counted over what is left of the move
// would give 0 for the second.
struct Contacted {
    SDL_FPoint normal;
    float time;
};

struct Case {
    const char* name;
    SDL_FRect box;
    SDL_FPoint motion;
    SDL_FPoint position;
    std::vector<Contacted> contacts;
};

// Positions are the box's top left corner, so a box 10 high rests on the floor at y 150. Touching
// is not a contact by itself: moving along the floor reports nothing, while the same move with 5
// pixels downward reports the floor at time 0. In the tie at the block's corner, 10 of 30 pixels
// away on both axes, the top or the underside wins over the side, and the box keeps its sideways
// motion. At the seam of two wall cells the wall must win instead, keeping the upward motion from
// 116 to 86.
const Case kGridCases[] = {
    {"falls onto the floor", {20, 100, 10, 10}, {0, 100}, {20, 150}, {{{0, -1}, 0.5f}}},
    {"rests and slides along the floor", {20, 150, 10, 10}, {30, 5}, {50, 150}, {{{0, -1}, 0}}},
    {"touching the floor moves along it freely", {20, 150, 10, 10}, {30, 0}, {50, 150}, {}},
    {"a move of no length", {20, 150, 10, 10}, {0, 0}, {20, 150}, {}},
    {"leaves the floor", {20, 150, 10, 10}, {0, -20}, {20, 130}, {}},
    {"stops at the wall", {200, 150, 10, 10}, {100, 0}, {230, 150}, {{{-1, 0}, 0.3f}}},
    {"exactly diagonal into the floor's corner with the wall",
     {210, 130, 10, 10},
     {40, 40},
     {230, 150},
     {{{0, -1}, 0.5f}, {{-1, 0}, 0.5f}}},
    {"exactly diagonal onto a block's corner lands on it",
     {60, 60, 10, 10},
     {30, 30},
     {90, 70},
     {{{0, -1}, 1.0f / 3.0f}}},
    {"exactly diagonal into a block's corner from below meets its underside",
     {60, 106, 10, 10},
     {30, -30},
     {90, 96},
     {{{0, 1}, 1.0f / 3.0f}}},
    {"exactly diagonal into the seam of two wall cells meets the wall, not a ceiling",
     {210, 116, 10, 10},
     {30, -30},
     {230, 86},
     {{{-1, 0}, 2.0f / 3.0f}}},
    {"slides over the seams of the floor's cells",
     {20, 150, 10, 10},
     {100, 1},
     {120, 150},
     {{{0, -1}, 0}}},
    {"a fall of 1e9 pixels does not pass the floor",
     {20, 0, 10, 10},
     {0, 1e9f},
     {20, 150},
     {{{0, -1}, 1.5e-7f}}},
    {"a move of 1e30 pixels does not pass the wall",
     {200, 150, 10, 10},
     {1e30f, 0},
     {230, 150},
     {{{-1, 0}, 0}}},
    {"a fast diagonal lands, then slides into the wall",
     {20, 100, 10, 10},
     {1e9f, 1e9f},
     {230, 150},
     {{{0, -1}, 0}, {{-1, 0}, 0}}},
    {"starting deep inside the floor, leaves it freely",
     {20, 165, 10, 10},
     {0, -20},
     {20, 145},
     {}},
};

void ExpectMove(const CollisionMap& map, const Case& row)
{
    const MoveResult moved = map.MoveAndSlide(row.box, row.motion);
    EXPECT_FALSE(moved.refused);
    EXPECT_NEAR(moved.position.x, row.position.x, 1e-3);
    EXPECT_NEAR(moved.position.y, row.position.y, 1e-3);
    // The count has to agree before the loop, which indexes the hits by the expected contacts. The
    // times are compared within 1e-6, so a contact written as 0 also covers the very fast rows,
    // such as 50 / 1e9 = 5e-8.
    ASSERT_EQ(moved.hitCount, row.contacts.size());
    for (std::size_t i = 0; i < row.contacts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(moved.hits[i].normal.x, row.contacts[i].normal.x, 1e-5);
        EXPECT_NEAR(moved.hits[i].normal.y, row.contacts[i].normal.y, 1e-5);
        EXPECT_NEAR(moved.hits[i].time, row.contacts[i].time, 1e-6);
    }
}

} // namespace

TEST(MoveAndSlide, AgainstTheGrid)
{
    const SolidCellGrid grid = Room();
    CollisionMap map;
    map.SetGrid(&grid);
    for (const Case& row : kGridCases) {
        SCOPED_TRACE(row.name);
        ExpectMove(map, row);
    }
}

TEST(MoveAndSlide, AgainstAGridPlacedAwayFromTheOrigin)
{
    // The room moved 100.25 pixels left and 50.5 down: every case lands as far moved.
    SolidCellGrid grid = Room();
    grid.SetOrigin({-100.25f, 50.5f});
    CollisionMap map;
    map.SetGrid(&grid);
    // Taken by value because each row is shifted before use. The motion, normals and times stay as
    // they are, since moving the room and the box together changes none of them.
    for (Case row : kGridCases) {
        SCOPED_TRACE(row.name);
        row.box.x -= 100.25f;
        row.box.y += 50.5f;
        row.position = {row.position.x - 100.25f, row.position.y + 50.5f};
        ExpectMove(map, row);
    }
    // The floor's top is at 160 + 50.5 = 210.5 once the grid is moved.
    const std::optional<RayHit> down = map.Raycast({-80, 0}, {-80, 400});
    ASSERT_TRUE(down);
    EXPECT_FLOAT_EQ(down->point.y, 210.5f);
    // Less the origin this is (0.25, 160.5), inside cell (0, 10). The next point falls at x -0.75,
    // left of the grid, and must find nothing. The rectangle after it reaches from x -9.75 to
    // 10.25, so column 0 is the one column it overlaps.
    EXPECT_EQ(map.At({-100.0f, 211.0f}).size(), 1u);
    EXPECT_TRUE(map.At({-101.0f, 211.0f}).empty());
    EXPECT_EQ(map.InRect({-110, 200, 20, 20}).size(), 1u);
}

TEST(MoveAndSlide, ContactsSayWhatWasMet)
{
    const SolidCellGrid grid = Room();
    CollisionMap map;
    map.SetGrid(&grid);
    const MoveResult moved = map.MoveAndSlide({210, 130, 10, 10}, {40, 40});
    ASSERT_EQ(moved.hitCount, 2u);
    EXPECT_TRUE(moved.OnFloor());
    EXPECT_TRUE(moved.OnWall());
    EXPECT_FALSE(moved.OnCeiling());
    EXPECT_EQ(moved.hits[0].what.kind, CollisionHit::Kind::Cell);
    // Floor and wall are met at the same moment, and the floor must still be listed first.
    EXPECT_EQ(moved.hits[0].what.row, 10);
    EXPECT_EQ(moved.hits[1].what.column, 15);
}

TEST(MoveAndSlide, ALandedBoxRestsExactlyOnTheFloor)
{
    // Far from the origin a float cannot hold every fraction: the box must still end on the
    // floor, not a hair inside it, or its next step along would meet the next cell's side.
    SolidCellGrid grid(4000, 4000, 16, 16);
    for (int column = 0; column < 4000; ++column) {
        grid.SetSolid(column, 3000, true);
    }
    CollisionMap map;
    map.SetGrid(&grid);
    // The bottom starts at 47913.8 and gains 7.9 a frame, so the box lands in the eleventh frame
    // and slides for the rest. Floats near 50000 are about 0.004 apart, so these positions are
    // already rounded.
    SDL_FRect box{50000.3f, 47900.1f, 10.1f, 13.7f};
    for (int frame = 0; frame < 60; ++frame) {
        const MoveResult moved = map.MoveAndSlide(box, {3.3f, 7.9f});
        ASSERT_FALSE(moved.OnWall()) << "frame " << frame;
        // The rounded result is the next frame's start, so a landing slightly too deep would show
        // up as a wall in a later frame.
        box.x = moved.position.x;
        box.y = moved.position.y;
    }
    EXPECT_LE(box.y + box.h, 48000.0f);
    EXPECT_NEAR(box.y + box.h, 48000.0f, 0.01);
    // Adding 3.3 can be off by about 0.002 a frame at this distance, which over 60 frames comes to
    // some 0.12; hence the wide tolerance.
    EXPECT_NEAR(box.x, 50000.3f + 60 * 3.3f, 0.2);
}

TEST(MoveAndSlide, SlidesOverTheSeamOfTwoPlatformsFarFromTheOrigin)
{
    // Two platforms side by side: a box resting on the first must never be a hair inside it,
    // or the second's side would stop it at the seam.
    CollisionMap map;
    ASSERT_TRUE(map.AddShape(SDL_FRect{50000.0f, 47999.7f, 100.0f, 20.0f}));
    ASSERT_TRUE(map.AddShape(SDL_FRect{50100.0f, 47999.7f, 100.0f, 20.0f}));
    // The box lands in the fifth frame, and its right edge, starting at 50060.4, needs about 12
    // frames to reach the seam at 50100. So it is already resting when it crosses. Near frame 46
    // it runs off the second platform's end at 50200 and falls, which is why its final height says
    // nothing here.
    SDL_FRect box{50050.3f, 47950.1f, 10.1f, 13.7f};
    for (int frame = 0; frame < 60; ++frame) {
        const MoveResult moved = map.MoveAndSlide(box, {3.3f, 7.9f});
        ASSERT_FALSE(moved.OnWall()) << "frame " << frame;
        box.x = moved.position.x;
        box.y = moved.position.y;
    }
    EXPECT_GT(box.x, 50100.0f);
}

TEST(MoveAndSlide, AgainstStaticShapes)
{
    CollisionMap map;
    // The long side runs from (100, 100) to (200, 0), the line x + y = 200, with its outward
    // normal up and to the left.
    const SDL_FPoint slope[] = {{100, 100}, {200, 100}, {200, 0}};
    ASSERT_TRUE(map.AddShape(SDL_FRect{0, 100, 100, 20}));
    ASSERT_TRUE(map.AddShape(*ConvexPolygon::Make(slope)));
    ASSERT_TRUE(map.AddShape(Segment{{300, 0}, {300, 100}}));
    ASSERT_TRUE(map.AddShape(Circle{{450, 100}, 20}));
    const float r = std::sqrt(0.5f);
    // On the slope, the box's lower right corner starts at (150, 10) and meets x + y = 200 after
    // 40 of 100 pixels. The 60 left over lose their part along the normal and become (-30, 30), so
    // the box goes from (140, 40) to (110, 70).
    const Case cases[] = {
        {"lands on a platform", {10, 50, 10, 10}, {0, 100}, {10, 90}, {{{0, -1}, 0.4f}}},
        {"lands on a slope and slides down it",
         {140, 0, 10, 10},
         {0, 100},
         {110, 70},
         {{{-r, -r}, 0.4f}}},
        {"stops at a segment", {250, 50, 10, 10}, {100, 0}, {290, 50}, {{{-1, 0}, 0.4f}}},
        {"lands on top of a circle", {445, 40, 10, 10}, {0, 100}, {445, 70}, {{{0, -1}, 0.3f}}},
        {"a fall of 1e9 pixels does not pass a segment",
         {250, 50, 10, 10},
         {1e9f, 0},
         {290, 50},
         {{{-1, 0}, 0}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ExpectMove(map, row);
    }
    const MoveResult moved = map.MoveAndSlide({140, 0, 10, 10}, {0, 100});
    ASSERT_EQ(moved.hitCount, 1u);
    EXPECT_EQ(moved.hits[0].what.kind, CollisionHit::Kind::StaticShape);
    // Shapes are numbered from 0 in the order added, and the slope was the second.
    EXPECT_EQ(moved.hits[0].what.shape, 1u);
}

TEST(MoveAndSlide, RefusesValuesThatAreNoNumbers)
{
    const SolidCellGrid grid = Room();
    CollisionMap map;
    map.SetGrid(&grid);
    struct Row {
        const char* name;
        SDL_FRect box;
        SDL_FPoint motion;
    };
    const Row rows[] = {
        {"a move that is no number", {20, 100, 10, 10}, {kNaN, 0}},
        {"an infinite move", {20, 100, 10, 10}, {0, kInfinity}},
        {"a box that is no number", {kNaN, 100, 10, 10}, {0, 10}},
        {"an infinitely wide box", {20, 100, kInfinity, 10}, {0, 10}},
        {"a box of negative size", {20, 100, -10, 10}, {0, 10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const MoveResult moved = map.MoveAndSlide(row.box, row.motion);
        EXPECT_TRUE(moved.refused);
        EXPECT_EQ(moved.hitCount, 0u);
        // Sweep has no refused flag to look at here: for the same values it must report no hit.
        EXPECT_FALSE(map.Sweep(row.box, row.motion));
    }
}
