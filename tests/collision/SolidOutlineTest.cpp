// The loops round a grid's solid cells, corner by corner: the solid on the right of each side,
// straight runs merged, regions meeting at a corner traced apart, holes traced the other way.
#include "pinewhistle/collision/SolidOutline.h"

#include "pinewhistle/collision/SolidCellGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

// Turns small drawings of cells into grids and compares the loops that OutlineSolidCells returns
// with the expected ones, corner by corner. GridOf does the conversion, and the table keeps each
// drawing beside its loops. A last test shifts a grid's origin and expects the corners to shift
// with it.
struct Case {
    const char* name;
    std::vector<std::string> rows; // '#' solid, '.' empty; cells of 10 x 10 pixels
    std::vector<std::vector<SDL_FPoint>> loops;
};

// The width comes from the first row, so a drawing needs at least one row and the others must be
// as long as it.
SolidCellGrid GridOf(const std::vector<std::string>& rows)
{
    SolidCellGrid grid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 10, 10);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            grid.SetSolid(static_cast<int>(column), static_cast<int>(row),
                          rows[row][column] == '#');
        }
    }
    return grid;
}

// The order of loops and the corner each begins with are part of what is compared. A region begins
// at the right end of its first top side, so the cell from (10, 10) to (20, 20) starts at (20,
// 10). The hole starts at (10, 10) and goes down first, which keeps the solid cell to its left on
// the right of the path.
const Case kCases[] = {
    {"nothing solid", {"...", "..."}, {}},
    {"one cell, clockwise on screen",
     {"...", ".#.", "..."},
     {{{20, 10}, {20, 20}, {10, 20}, {10, 10}}}},
    {"a row merged into one run", {"###"}, {{{30, 0}, {30, 10}, {0, 10}, {0, 0}}}},
    {"an L", {"#.", "##"}, {{{10, 0}, {10, 10}, {20, 10}, {20, 20}, {0, 20}, {0, 0}}}},
    {"two cells meeting at a corner, apart",
     {"#.", ".#"},
     {{{10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{20, 10}, {20, 20}, {10, 20}, {10, 10}}}},
    {"a ring round a hole",
     {"###", "#.#", "###"},
     {{{30, 0}, {30, 30}, {0, 30}, {0, 0}}, {{10, 10}, {10, 20}, {20, 20}, {20, 10}}}},
};

} // namespace

TEST(SolidOutline, LoopsRoundTheSolidCells)
{
    for (const Case& row : kCases) {
        SCOPED_TRACE(row.name);
        const std::vector<std::vector<SDL_FPoint>> loops = OutlineSolidCells(GridOf(row.rows));
        // Both counts are asserted before the loops index the expected lists by the same numbers.
        ASSERT_EQ(loops.size(), row.loops.size());
        for (std::size_t i = 0; i < loops.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(loops[i].size(), row.loops[i].size());
            for (std::size_t j = 0; j < loops[i].size(); ++j) {
                EXPECT_EQ(loops[i][j].x, row.loops[i][j].x) << j;
                EXPECT_EQ(loops[i][j].y, row.loops[i][j].y) << j;
            }
        }
    }
}

TEST(SolidOutline, LoopsLieWhereTheGridLies)
{
    SolidCellGrid grid = GridOf({"#"});
    grid.SetOrigin({5.5f, -20.0f});
    const std::vector<std::vector<SDL_FPoint>> loops = OutlineSolidCells(grid);
    ASSERT_EQ(loops.size(), 1u);
    ASSERT_EQ(loops[0].size(), 4u);
    // Corner 0 is the cell's top right, 5.5 + 10, and corner 2 its bottom left, -20 + 10. A float
    // holds these values exactly, so they can be compared without a tolerance.
    EXPECT_EQ(loops[0][0].x, 15.5f);
    EXPECT_EQ(loops[0][0].y, -20.0f);
    EXPECT_EQ(loops[0][2].x, 5.5f);
    EXPECT_EQ(loops[0][2].y, -10.0f);
}
