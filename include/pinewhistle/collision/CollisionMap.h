/// @class pinewhistle::CollisionMap
/// The still world a hand-written mover collides with: the solid cells of a grid (a tile map's,
/// through the SolidGrid view) and a list of static shapes, and the questions a platformer asks
/// of it: where a moving box stops (Sweep), where it ends when it slides along what it meets
/// (MoveAndSlide), what lies at a point or in a rectangle, and what a ray hits first. Pure
/// arithmetic in the game's pixels (y down); nothing is drawn or moved.
///
/// Touching is not colliding: a box resting on a floor or against a wall slides along it, and
/// is stopped only by a move into it (at time 0). A box that starts overlapping a solid by more
/// than kSkin pixels is not stopped by it, so that it can leave. A move is swept as a whole, so
/// no speed tunnels through a cell or a shape. A value that is no finite number is refused: the
/// answer says so and nothing moves.
#pragma once

#include "pinewhistle/collision/Shapes.h"
#include "pinewhistle/collision/SolidGrid.h"

#include <SDL3/SDL_rect.h>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace pinewhistle {

/// What a sweep, a ray or a query found.
struct CollisionHit {
    /// A solid cell of the grid, or a static shape.
    enum class Kind { Cell, StaticShape };
    /// Which of the two.
    Kind kind = Kind::Cell;
    /// The cell's column, for a cell.
    int column = 0;
    /// The cell's row, for a cell.
    int row = 0;
    /// The shape's index (what AddShape answered), for a shape.
    std::size_t shape = 0;
};

/// Where a moving box first meets a solid.
struct SweepHit {
    /// The share of the move made before the contact, 0 to 1.
    float time = 0.0f;
    /// The unit normal of the solid's surface there, pointing out of the solid toward the box
    /// ((0, -1) for a floor under the box). Where the box meets a corner exactly, the floor or
    /// ceiling is preferred to the wall.
    SDL_FPoint normal{0.0f, 0.0f};
    /// The box's top-left corner at the contact.
    SDL_FPoint position{0.0f, 0.0f};
    /// What was met.
    CollisionHit what;
};

/// Where MoveAndSlide left the box, and what it met on the way.
struct MoveResult {
    /// The most contacts one move slides along.
    static constexpr std::size_t kMaxContacts = 4;
    /// The box's top-left corner at the end (where it started when refused).
    SDL_FPoint position{0.0f, 0.0f};
    /// True when the box or the move had a value that was no finite number, or the box a
    /// negative size: nothing moved.
    bool refused = false;
    /// The contacts met in order, the first hitCount of them; each time is the share of the
    /// whole move made before it.
    std::array<SweepHit, kMaxContacts> hits{};
    /// How many contacts were met.
    std::size_t hitCount = 0;

    /// Whether a contact's normal points up (a floor under the box, a slope up to 60 degrees).
    bool OnFloor() const;
    /// Whether a contact's normal points down (a ceiling).
    bool OnCeiling() const;
    /// Whether a contact's normal points sideways (a wall).
    bool OnWall() const;
};

/// The first solid a ray meets.
struct RayHit {
    /// Where the ray meets it.
    SDL_FPoint point{0.0f, 0.0f};
    /// The unit normal of the surface there, toward where the ray came from (opposite to the
    /// ray for a ray that starts inside a solid).
    SDL_FPoint normal{0.0f, 0.0f};
    /// How far from the ray's start, in pixels (0 for a ray that starts inside a solid).
    float distance = 0.0f;
    /// What was met.
    CollisionHit what;
};

class CollisionMap {
public:
    /// How deep, in pixels, a box may start inside a solid and still be stopped by it: room for
    /// the rounding of a contact on a slope.
    static constexpr float kSkin = 1.0f / 512.0f;

    /// Collides with the solid cells of grid from now on (not owned: it must outlive its use
    /// here, or be replaced); null collides with no grid.
    void SetGrid(const SolidGrid* grid);
    /// Adds a static shape and answers its index, or nothing (and adds nothing) for a shape with
    /// a value that is no finite number, a negative radius or a negative rectangle size.
    std::optional<std::size_t> AddShape(const Shape& shape);
    /// Puts shape in place of the one at index (a platform that moved); false, changing nothing,
    /// for an index not added or a shape AddShape would refuse.
    bool SetShape(std::size_t index, const Shape& shape);
    /// Removes every shape; indices start from 0 again.
    void ClearShapes();
    /// The shapes added, by index.
    const std::vector<Shape>& GetShapes() const { return shapes; }

    /// The first solid the box (w and h 0 or more) meets moving by motion, or nothing when it
    /// meets none or the values are refused.
    std::optional<SweepHit> Sweep(const SDL_FRect& box, SDL_FPoint motion) const;
    /// Moves the box by motion, sliding along each solid it meets (the part of the move into the
    /// solid is dropped, the part along it kept), at most MoveResult::kMaxContacts times.
    MoveResult MoveAndSlide(const SDL_FRect& box, SDL_FPoint motion) const;
    /// The first solid the ray from from to to meets, or nothing (also for refused values or a
    /// ray of no length that starts in no solid). Grazing a surface is not meeting it.
    std::optional<RayHit> Raycast(SDL_FPoint from, SDL_FPoint to) const;
    /// The solid cell holding the point (cells hold their top and left edges) and the shapes
    /// that hold it strictly inside, cells first.
    std::vector<CollisionHit> At(SDL_FPoint point) const;
    /// The solid cells and the shapes that overlap the rectangle (touching is not overlapping),
    /// cells first, row by row.
    std::vector<CollisionHit> InRect(const SDL_FRect& rect) const;

private:
    const SolidGrid* grid = nullptr;
    std::vector<Shape> shapes;
};

} // namespace pinewhistle
