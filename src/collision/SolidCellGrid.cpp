// SolidCellGrid: a grid's solid cells, a byte each.
#include "pinewhistle/collision/SolidCellGrid.h"

#include <cmath>

namespace pinewhistle {

// Keeps a flag per cell in one row-by-row array that the size checks in the constructor, IsSolid
// and SetSolid guard, so that a rejected size leaves the grid as its members were initialised and
// cells outside it read as empty and ignore writes.
SolidCellGrid::SolidCellGrid(int columnCount, int rowCount, float width, float height)
{
    // Multiplied in 64 bits, as 65536 by 65536 would already overflow an int.
    const std::int64_t count = std::int64_t{columnCount} * rowCount;
    if (columnCount < 0 || rowCount < 0 || count > kMaxCells || !std::isfinite(width) ||
        !std::isfinite(height) || !(width > 0.0f) || !(height > 0.0f)) {
        return;
    }
    columns = columnCount;
    rows = rowCount;
    cellWidth = width;
    cellHeight = height;
    cells.assign(static_cast<std::size_t>(count), 0);
}

bool SolidCellGrid::IsSolid(int column, int row) const
{
    if (column < 0 || row < 0 || column >= columns || row >= rows) {
        return false;
    }
    // Row by row: with 10 columns, column 3 of row 2 is byte 23.
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                 static_cast<std::size_t>(column)] != 0;
}

void SolidCellGrid::SetOrigin(SDL_FPoint corner)
{
    if (std::isfinite(corner.x) && std::isfinite(corner.y)) {
        origin = corner;
    }
}

void SolidCellGrid::SetSolid(int column, int row, bool solid)
{
    if (column < 0 || row < 0 || column >= columns || row >= rows) {
        return;
    }
    cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
          static_cast<std::size_t>(column)] = solid ? 1 : 0;
}

} // namespace pinewhistle
