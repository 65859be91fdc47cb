/// @class pinewhistle::SolidGrid
/// A view of a grid of cells, each solid or not, for collision: what a tile map gives the
/// collision tests (its solid tiles), or a game's own grid. The grid's top-left corner is at
/// the world point Origin(); cell (column, row) covers [column × width, (column + 1) × width) ×
/// [row × height, (row + 1) × height) from there. Cells outside the grid are not solid.
#pragma once

#include <SDL3/SDL_rect.h>

namespace pinewhistle {

class SolidGrid {
public:
    virtual ~SolidGrid() = default;
    /// The number of columns, 0 or more.
    virtual int Columns() const = 0;
    /// The number of rows, 0 or more.
    virtual int Rows() const = 0;
    /// The width of a cell in pixels, more than 0.
    virtual float CellWidth() const = 0;
    /// The height of a cell in pixels, more than 0.
    virtual float CellHeight() const = 0;
    /// Whether the cell is solid; asked only for cells inside the grid.
    virtual bool IsSolid(int column, int row) const = 0;
    /// Where the grid's top-left corner lies in the world: (0, 0) unless a grid says otherwise
    /// (a map layer with an offset, an infinite map whose chunks begin left of or above the
    /// origin). A grid whose origin is no finite number collides with nothing.
    virtual SDL_FPoint Origin() const { return {0.0f, 0.0f}; }
};

} // namespace pinewhistle
