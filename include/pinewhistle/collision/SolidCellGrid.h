/// @class pinewhistle::SolidCellGrid
/// A SolidGrid that holds its own cells, all empty at first: a game fills it (or a map fills
/// it from its solid tiles) and hands it to a CollisionMap.
#pragma once

#include "pinewhistle/collision/SolidGrid.h"

#include <cstdint>
#include <vector>

namespace pinewhistle {

class SolidCellGrid : public SolidGrid {
public:
    /// The most cells a grid holds (a 16384 × 16384 map), so that no size given can exhaust memory.
    static constexpr std::int64_t kMaxCells = std::int64_t{1} << 28;

    /// An empty grid of no cells.
    SolidCellGrid() = default;
    /// A grid of columns × rows empty cells of cellWidth × cellHeight pixels. A negative count,
    /// more than kMaxCells cells, or a cell size that is not a positive finite number give the
    /// empty grid (Columns() and Rows() 0).
    SolidCellGrid(int columns, int rows, float cellWidth, float cellHeight);

    int Columns() const override { return columns; }
    int Rows() const override { return rows; }
    float CellWidth() const override { return cellWidth; }
    float CellHeight() const override { return cellHeight; }
    bool IsSolid(int column, int row) const override;
    SDL_FPoint Origin() const override { return origin; }
    /// Makes the cell solid or empty; a cell outside the grid changes nothing.
    void SetSolid(int column, int row, bool solid);
    /// Places the grid's top-left corner at a world point; one that is no finite number changes
    /// nothing.
    void SetOrigin(SDL_FPoint corner);

private:
    int columns = 0;
    int rows = 0;
    float cellWidth = 1.0f;
    float cellHeight = 1.0f;
    SDL_FPoint origin{0.0f, 0.0f};
    std::vector<std::uint8_t> cells;
};

} // namespace pinewhistle
