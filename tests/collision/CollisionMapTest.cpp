// The collision map's queries and its list of shapes: what is at a point and in a rectangle,
// and the shapes it refuses.
#include "pinewhistle/collision/CollisionMap.h"
#include "pinewhistle/collision/SolidCellGrid.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace pinewhistle;

namespace {

// Checks point and rectangle queries on a map that holds both grid cells and free shapes, then
// which shapes and grid sizes are turned away. A query returns both kinds in one list of hits, so
// CellsOf and ShapesOf split it by kind and each table row states the two results separately. The
// fixture builds the same small scene for each query test, and the expected indices depend on the
// order in which it adds its shapes.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Keeps the order of the hits, so comparing the result also checks that shapes come back in index
// order.
std::vector<std::size_t> ShapesOf(const std::vector<CollisionHit>& hits)
{
    std::vector<std::size_t> found;
    for (const CollisionHit& hit : hits) {
        if (hit.kind == CollisionHit::Kind::StaticShape) {
            found.push_back(hit.shape);
        }
    }
    return found;
}

std::vector<std::pair<int, int>> CellsOf(const std::vector<CollisionHit>& hits)
{
    std::vector<std::pair<int, int>> found;
    for (const CollisionHit& hit : hits) {
        if (hit.kind == CollisionHit::Kind::Cell) {
            found.emplace_back(hit.column, hit.row);
        }
    }
    return found;
}

class CollisionMapQueries : public ::testing::Test {
protected:
    // The two solid cells cover x from 16 to 48 and y from 16 to 32. The circle lies wholly inside
    // the rectangle, so a point can be in both or in the rectangle alone.
    void SetUp() override
    {
        grid.SetSolid(1, 1, true);
        grid.SetSolid(2, 1, true);
        map.SetGrid(&grid);
        ASSERT_EQ(map.AddShape(SDL_FRect{100, 100, 20, 20}), 0u);
        ASSERT_EQ(map.AddShape(Circle{{110, 110}, 5}), 1u);
    }

    // Declared before the map, which is given its address, so that it is destroyed after it.
    SolidCellGrid grid{8, 8, 16, 16};
    CollisionMap map;
};

using Cells = std::vector<std::pair<int, int>>;
using Indices = std::vector<std::size_t>;

} // namespace

TEST_F(CollisionMapQueries, WhatIsAtAPoint)
{
    struct Row {
        const char* name;
        SDL_FPoint point;
        Cells cells;
        Indices shapes;
    };
    // A cell holds its left and top edges but not its right and bottom ones: x = 48 falls in
    // column 48 / 16 = 3, which is not solid. The point (101, 101) is about 12.7 from the circle's
    // centre, well outside its radius of 5.
    const Row rows[] = {
        {"inside a cell", {20, 20}, {{1, 1}}, {}},
        {"on a cell's top-left edge, which it holds", {16, 16}, {{1, 1}}, {}},
        {"on a cell's right edge, which the next holds", {48, 20}, {}, {}},
        {"inside two shapes", {110, 110}, {}, {0, 1}},
        {"inside one", {101, 101}, {}, {0}},
        {"outside the grid", {-5, 20}, {}, {}},
        {"no number", {kNaN, 20}, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<CollisionHit> hits = map.At(row.point);
        EXPECT_EQ(CellsOf(hits), row.cells);
        EXPECT_EQ(ShapesOf(hits), row.shapes);
    }
}

TEST_F(CollisionMapQueries, WhatIsInARectangle)
{
    struct Row {
        const char* name;
        SDL_FRect rect;
        Cells cells;
        Indices shapes;
    };
    // Touching is not enough here: the rectangle ending at x = 16 misses the cell that starts
    // there. The one over the shapes reaches (105, 105), still about 7.1 from the circle's centre,
    // so it finds only the rectangle. One of no size finds nothing, even inside a solid cell.
    const Row rows[] = {
        {"over both cells", {10, 10, 30, 10}, {{1, 1}, {2, 1}}, {}},
        {"touching a cell's side", {0, 16, 16, 16}, {}, {}},
        {"over the grid's edge", {-100, -100, 120, 120}, {{1, 1}}, {}},
        {"over the shapes", {95, 95, 10, 10}, {}, {0}},
        {"over everything", {0, 0, 200, 200}, {{1, 1}, {2, 1}}, {0, 1}},
        {"of no size", {20, 20, 0, 0}, {}, {}},
        {"no number", {kNaN, 0, 10, 10}, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<CollisionHit> hits = map.InRect(row.rect);
        EXPECT_EQ(CellsOf(hits), row.cells);
        EXPECT_EQ(ShapesOf(hits), row.shapes);
    }
}

TEST(CollisionMap, RefusesShapesThatAreNoNumbers)
{
    CollisionMap map;
    EXPECT_FALSE(map.AddShape(SDL_FRect{kNaN, 0, 1, 1}));
    EXPECT_FALSE(map.AddShape(Circle{{0, 0}, -1}));
    EXPECT_FALSE(map.AddShape(Segment{{0, 0}, {std::numeric_limits<float>::infinity(), 0}}));
    EXPECT_TRUE(map.GetShapes().empty());
    // The refused shapes used up no index, so the first good one gets 0. It is compared with 0
    // because the result is an optional, where index 0 still counts as success.
    ASSERT_EQ(map.AddShape(SDL_FRect{0, 0, 1, 1}), 0u);
    EXPECT_FALSE(map.SetShape(0, Circle{{kNaN, 0}, 1}));
    // Index 1 is past the end of the one-shape list: SetShape replaces a shape and never adds one.
    EXPECT_FALSE(map.SetShape(1, Circle{{0, 0}, 1}));
    EXPECT_TRUE(map.SetShape(0, Circle{{0, 0}, 1}));
    EXPECT_TRUE(std::holds_alternative<Circle>(map.GetShapes()[0]));
}

TEST(SolidCellGrid, RefusesSizesItCannotHold)
{
    struct Row {
        const char* name;
        int columns;
        int rows;
        float cellWidth;
    };
    // 65536 by 65536 cells is 2 to the power 32, more than a 32-bit int can count, so the size has
    // to be checked without overflowing.
    const Row rows[] = {
        {"negative columns", -1, 4, 16},
        {"more cells than it holds", 1 << 16, 1 << 16, 16},
        {"cells of no width", 4, 4, 0},
        {"cells that are no number", 4, 4, kNaN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SolidCellGrid grid(row.columns, row.rows, row.cellWidth, 16);
        // A refused size leaves an empty grid of 0 by 0; the constructor does not throw.
        EXPECT_EQ(grid.Columns(), 0);
        EXPECT_EQ(grid.Rows(), 0);
    }
}
