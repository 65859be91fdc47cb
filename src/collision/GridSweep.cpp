// GridSweep: the box's move in pieces of a cell over the part of it that crosses the grid, and
// the ray's walk from cell to cell (Amanatides and Woo's), both with the rule that touching a
// cell is not colliding with it.
#include "collision/GridSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pinewhistle {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// More pieces than a grid of the largest size could need: the bound on a move's work.
constexpr double kMaxPieces = 1 << 26;

// The part [low, high] of times 0 to 1 when start + t × motion lies in [from, to] along one axis.
bool ClipAxis(double start, double motion, double from, double to, double& low, double& high)
{
    if (motion == 0.0) {
        return start >= from && start <= to;
    }
    double a = (from - start) / motion;
    double b = (to - start) / motion;
    if (a > b) {
        std::swap(a, b);
    }
    low = std::max(low, a);
    high = std::min(high, b);
    return low <= high;
}

long long CellIndex(double coordinate, double size)
{
    const double index = std::floor(coordinate / size);
    return static_cast<long long>(std::clamp(index, -2.0, 1e12));
}

// The grid's near side for a coordinate within rounding of it.
double SnapToSide(double coordinate, int step, double extent)
{
    const double near = step > 0 ? 0.0 : extent;
    const double tolerance = 1e-9 * std::max(1.0, extent);
    return step != 0 && std::abs(coordinate - near) <= tolerance ? near : coordinate;
}

bool BetterContact(const GridContact& candidate, const GridContact& best)
{
    if (candidate.sweep.time != best.sweep.time) {
        return candidate.sweep.time < best.sweep.time;
    }
    return std::abs(candidate.sweep.normal.y) > std::abs(best.sweep.normal.y);
}

} // namespace

GridSweep::GridSweep(const SolidGrid& solidGrid)
    : grid(solidGrid), cell{solidGrid.CellWidth(), solidGrid.CellHeight()},
      columns(std::max(0, solidGrid.Columns())), rows(std::max(0, solidGrid.Rows()))
{}

bool GridSweep::Solid(long long column, long long row) const
{
    return column >= 0 && row >= 0 && column < columns && row < rows &&
           grid.IsSolid(static_cast<int>(column), static_cast<int>(row));
}

std::optional<GridContact> GridSweep::Box(DVec size, DVec start, DVec motion, double skin) const
{
    if (columns == 0 || rows == 0 || !(cell.x > 0.0) || !(cell.y > 0.0)) {
        return std::nullopt;
    }
    // Only the part of the move near the grid can meet a cell.
    double low = 0.0;
    double high = 1.0;
    const DVec extent{static_cast<double>(columns) * cell.x, static_cast<double>(rows) * cell.y};
    if (!ClipAxis(start.x, motion.x, -size.x - cell.x, extent.x + cell.x, low, high) ||
        !ClipAxis(start.y, motion.y, -size.y - cell.y, extent.y + cell.y, low, high)) {
        return std::nullopt;
    }
    const double cellsCrossed =
        (high - low) * std::max(std::abs(motion.x) / cell.x, std::abs(motion.y) / cell.y);
    const double pieces = std::clamp(std::ceil(cellsCrossed), 1.0, kMaxPieces);
    const BoxSweep sweep(size, start, motion, skin);
    for (double piece = 0.0; piece < pieces; piece += 1.0) {
        const double from = low + (high - low) * piece / pieces;
        const double to = low + (high - low) * (piece + 1.0) / pieces;
        const DVec a = start + motion * from;
        const DVec b = start + motion * to;
        const std::optional<GridContact> contact =
            CellsInPiece(sweep, {std::min(a.x, b.x), std::min(a.y, b.y)},
                         {std::max(a.x, b.x) + size.x, std::max(a.y, b.y) + size.y});
        // A contact later than this piece may yet be beaten by a cell of the next one.
        if (contact && contact->sweep.time <= to) {
            return contact;
        }
    }
    return std::nullopt;
}

// The earliest contact among the solid cells that the box covers somewhere in [low, high].
std::optional<GridContact> GridSweep::CellsInPiece(const BoxSweep& sweep, DVec low, DVec high) const
{
    const long long firstColumn = std::max(0LL, CellIndex(low.x, cell.x));
    const long long lastColumn = std::min(columns - 1, CellIndex(high.x, cell.x));
    const long long firstRow = std::max(0LL, CellIndex(low.y, cell.y));
    const long long lastRow = std::min(rows - 1, CellIndex(high.y, cell.y));
    std::optional<GridContact> best;
    for (long long row = firstRow; row <= lastRow; ++row) {
        for (long long column = firstColumn; column <= lastColumn; ++column) {
            if (!Solid(column, row)) {
                continue;
            }
            std::array<SweepPlane, 4> planes = sweep.RectPlanes(
                {static_cast<double>(column) * cell.x, static_cast<double>(row) * cell.y}, cell);
            // A side against another solid cell is inside the wall, never its surface.
            planes[0].reportable = !Solid(column - 1, row);
            planes[1].reportable = !Solid(column + 1, row);
            planes[2].reportable = !Solid(column, row - 1);
            planes[3].reportable = !Solid(column, row + 1);
            const std::optional<PointSweep> hit = sweep.Planes(planes, false);
            if (!hit) {
                continue;
            }
            const GridContact contact{*hit, static_cast<int>(column), static_cast<int>(row)};
            if (!best || BetterContact(contact, *best)) {
                best = contact;
            }
        }
    }
    return best;
}

// A ray along a line between two rows (or columns) grazes each and enters neither: it is
// stopped only where the cells on both sides are solid, a wall's face.
bool GridSweep::Blocks(long long column, long long row, bool seamX, bool seamY) const
{
    return Solid(column, row) && (!seamX || Solid(column - 1, row)) &&
           (!seamY || Solid(column, row - 1));
}

std::optional<GridContact> GridSweep::Ray(DVec start, DVec motion) const
{
    if (columns == 0 || rows == 0 || !(cell.x > 0.0) || !(cell.y > 0.0)) {
        return std::nullopt;
    }
    double low = 0.0;
    double high = 1.0;
    const DVec extent{static_cast<double>(columns) * cell.x, static_cast<double>(rows) * cell.y};
    if (!ClipAxis(start.x, motion.x, 0.0, extent.x, low, high) ||
        !ClipAxis(start.y, motion.y, 0.0, extent.y, low, high)) {
        return std::nullopt;
    }
    DVec entry = start + motion * low;
    const int stepX = motion.x > 0.0 ? 1 : (motion.x < 0.0 ? -1 : 0);
    const int stepY = motion.y > 0.0 ? 1 : (motion.y < 0.0 ? -1 : 0);
    if (low > 0.0) {
        // Rounding may leave the point where the ray enters a hair off the grid's side.
        entry.x = SnapToSide(entry.x, stepX, extent.x);
        entry.y = SnapToSide(entry.y, stepY, extent.y);
    }
    const auto firstIndex = [](double coordinate, double move, double size) {
        // On a cell's edge the ray is in the cell it moves into.
        const double index =
            move < 0.0 ? std::ceil(coordinate / size) - 1.0 : std::floor(coordinate / size);
        return static_cast<long long>(index);
    };
    long long column = firstIndex(entry.x, motion.x, cell.x);
    long long row = firstIndex(entry.y, motion.y, cell.y);
    const bool seamX = motion.x == 0.0 && std::fmod(entry.x, cell.x) == 0.0;
    const bool seamY = motion.y == 0.0 && std::fmod(entry.y, cell.y) == 0.0;
    const auto nextEdge = [](long long index, int step, double size, double from, double move) {
        if (step == 0) {
            return kInfinity;
        }
        const double edge = static_cast<double>(step > 0 ? index + 1 : index) * size;
        return (edge - from) / move;
    };
    double nextX = nextEdge(column, stepX, cell.x, start.x, motion.x);
    double nextY = nextEdge(row, stepY, cell.y, start.y, motion.y);
    const double acrossX = stepX == 0 ? kInfinity : cell.x / std::abs(motion.x);
    const double acrossY = stepY == 0 ? kInfinity : cell.y / std::abs(motion.y);
    // Met on a cell's edge, the cell is met through that edge (a floor or ceiling before a
    // wall); met strictly inside, the normal is the ray's opposite.
    const bool onEdgeX = stepX != 0 && std::fmod(entry.x, cell.x) == 0.0;
    const bool onEdgeY = stepY != 0 && std::fmod(entry.y, cell.y) == 0.0;
    const double length = Length(motion);
    DVec normal = length > 0.0 ? motion * (-1.0 / length) : DVec{0.0, 0.0};
    if (onEdgeY) {
        normal = {0.0, -static_cast<double>(stepY)};
    } else if (onEdgeX) {
        normal = {-static_cast<double>(stepX), 0.0};
    }
    double time = low;
    while (time <= high) {
        if (Blocks(column, row, seamX, seamY)) {
            return GridContact{
                {time, normal, std::nullopt}, static_cast<int>(column), static_cast<int>(row)};
        }
        if (stepX == 0 && stepY == 0) {
            return std::nullopt;
        }
        // Through a corner exactly, the ray passes between the two cells beside it.
        const bool corner = nextX == nextY;
        const bool acrossColumn = corner || nextX < nextY;
        const bool acrossRow = corner || nextY < nextX;
        if (acrossColumn) {
            time = nextX;
            column += stepX;
            nextX += acrossX;
            normal = {-static_cast<double>(stepX), 0.0};
        }
        if (acrossRow) {
            time = corner ? time : nextY;
            row += stepY;
            nextY += acrossY;
            normal = {0.0, -static_cast<double>(stepY)};
        }
        if (column < 0 || row < 0 || column >= columns || row >= rows) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace pinewhistle
