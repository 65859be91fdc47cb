// A box and a ray against the solid cells of a grid. The box's move is cut into pieces of at
// most a cell, and only the cells each piece passes are tried, so that a fast move across a
// large grid tries the cells along its path alone; the ray walks cell by cell.
#pragma once

#include "collision/BoxSweep.h"
#include "pinewhistle/collision/SolidGrid.h"

#include <optional>

namespace pinewhistle {

struct GridContact {
    PointSweep sweep;
    int column = 0;
    int row = 0;
};

class GridSweep {
public:
    explicit GridSweep(const SolidGrid& grid);

    // The first solid cell the box of size meets moving from start by motion.
    std::optional<GridContact> Box(DVec size, DVec start, DVec motion, double skin) const;
    // The first solid cell the ray from start along motion meets (time 0 to 1); one holding the
    // start strictly inside is met at time 0 with the normal opposite to the ray.
    std::optional<GridContact> Ray(DVec start, DVec motion) const;
    // Whether the cell is inside the grid and solid.
    bool Solid(long long column, long long row) const;

private:
    std::optional<GridContact> CellsInPiece(const BoxSweep& sweep, DVec low, DVec high) const;
    bool Blocks(long long column, long long row, bool seamX, bool seamY) const;

    const SolidGrid& grid;
    DVec cell;
    long long columns;
    long long rows;
};

} // namespace pinewhistle
