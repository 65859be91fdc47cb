// OutlineSolidCells: each side of a solid cell that faces an empty one is a step of a loop,
// directed so that the solid lies on its right; the steps are linked corner to corner, turning
// as sharply right as they can where two regions meet at a corner, and straight runs merged.
#include "pinewhistle/collision/SolidOutline.h"

#include <cstdint>
#include <map>
#include <utility>

namespace pinewhistle {

namespace {

using Corner = std::pair<int, int>; // (column, row) of a grid corner

struct Side {
    Corner from;
    Corner to;
    bool used = false;
};

bool SolidAt(const SolidGrid& grid, int column, int row)
{
    return column >= 0 && row >= 0 && column < grid.Columns() && row < grid.Rows() &&
           grid.IsSolid(column, row);
}

// The sides facing empty cells, each running with its cell on its right (on screen, y down).
std::vector<Side> FacingSides(const SolidGrid& grid)
{
    std::vector<Side> sides;
    for (int row = 0; row < grid.Rows(); ++row) {
        for (int column = 0; column < grid.Columns(); ++column) {
            if (!grid.IsSolid(column, row)) {
                continue;
            }
            const int c = column;
            const int r = row;
            if (!SolidAt(grid, c, r - 1)) {
                sides.push_back({{c, r}, {c + 1, r}});
            }
            if (!SolidAt(grid, c + 1, r)) {
                sides.push_back({{c + 1, r}, {c + 1, r + 1}});
            }
            if (!SolidAt(grid, c, r + 1)) {
                sides.push_back({{c + 1, r + 1}, {c, r + 1}});
            }
            if (!SolidAt(grid, c - 1, r)) {
                sides.push_back({{c, r + 1}, {c, r}});
            }
        }
    }
    return sides;
}

// How far round to the right the turn from one direction to another is: 0 for a right turn,
// 1 straight on, 2 a left turn.
int TurnRank(Corner in, Corner out)
{
    const int cross = in.first * out.second - in.second * out.first;
    if (cross > 0) {
        return 0; // with y down, a positive cross product turns clockwise on screen
    }
    return cross == 0 ? 1 : 2;
}

Corner Direction(const Side& side)
{
    return {side.to.first - side.from.first, side.to.second - side.from.second};
}

} // namespace

std::vector<std::vector<SDL_FPoint>> OutlineSolidCells(const SolidGrid& grid)
{
    std::vector<Side> sides = FacingSides(grid);
    std::multimap<Corner, std::size_t> startingAt;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        startingAt.emplace(sides[i].from, i);
    }
    std::vector<std::vector<SDL_FPoint>> loops;
    for (std::size_t first = 0; first < sides.size(); ++first) {
        if (sides[first].used) {
            continue;
        }
        std::vector<Corner> corners;
        std::size_t at = first;
        while (!sides[at].used) {
            sides[at].used = true;
            const Corner in = Direction(sides[at]);
            // A corner is kept only where the loop turns.
            std::size_t next = at;
            int best = 3;
            const auto [low, high] = startingAt.equal_range(sides[at].to);
            for (auto it = low; it != high; ++it) {
                const int rank = TurnRank(in, Direction(sides[it->second]));
                if (!sides[it->second].used && rank < best) {
                    best = rank;
                    next = it->second;
                }
            }
            if (next == at) {
                // Back where the loop began: its first corner is where the last side turns
                // into the first.
                if (TurnRank(in, Direction(sides[first])) != 1) {
                    corners.push_back(sides[at].to);
                }
                break;
            }
            if (best != 1) {
                corners.push_back(sides[at].to);
            }
            at = next;
        }
        std::vector<SDL_FPoint> loop;
        const SDL_FPoint origin = grid.Origin();
        for (const Corner& corner : corners) {
            loop.push_back({origin.x + static_cast<float>(corner.first) * grid.CellWidth(),
                            origin.y + static_cast<float>(corner.second) * grid.CellHeight()});
        }
        loops.push_back(std::move(loop));
    }
    return loops;
}

} // namespace pinewhistle
