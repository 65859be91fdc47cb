// CollisionMap: a box's sweep against the grid and the shapes, the slide along what it meets,
// and the queries. The contact position is placed on the solid's side exactly (rounded out of
// it, never into it), so that the next move from there starts touching, not inside.
#include "pinewhistle/collision/CollisionMap.h"

#include "collision/BoxSweep.h"
#include "collision/GridSweep.h"
#include "pinewhistle/collision/Contacts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pinewhistle {

namespace {

// The float nearest to value on the side where Dot(normal, p) >= offset: outside the solid.
float RoundOut(double value, double normalComponent)
{
    // The cast rounds to the nearest float, which may lie inside the solid; one step outward then
    // puts it back. For 0.1 and a component of -1 the cast gives 0.10000000149, on the wrong side,
    // so the result is the next float down, 0.09999999.
    float rounded = static_cast<float>(value);
    const double direction = normalComponent > 0.0 ? 1.0 : -1.0;
    if ((static_cast<double>(rounded) - value) * direction < 0.0) {
        rounded = std::nextafter(rounded, static_cast<float>(direction) *
                                              std::numeric_limits<float>::infinity());
    }
    return rounded;
}

// Where the box's corner stops: on the side met, or a hair off a side at a slant.
SDL_FPoint ContactPosition(DVec start, DVec motion, const PointSweep& sweep)
{
    DVec at = start + motion * sweep.time;
    const DVec n = sweep.normal;
    // For an upright side the normal is 1 or -1 along x, so offset times n.x is the side's own
    // coordinate. A box 10 wide moving right to a rectangle at x = 100 meets normal (-1, 0) and
    // offset -90, and stops at 90 whatever rounding the time carries.
    if (sweep.offset && n.y == 0.0) {
        return {RoundOut(*sweep.offset * n.x, n.x), static_cast<float>(at.y)};
    }
    if (sweep.offset && n.x == 0.0) {
        return {static_cast<float>(at.x), RoundOut(*sweep.offset * n.y, n.y)};
    }
    // Slanted sides and round corners have no single coordinate to snap to, so half the skin is
    // left as a gap to take up the rounding to float.
    at = at + n * (0.5 * CollisionMap::kSkin);
    return ToF(at);
}

// Orders two contacts. At equal times the steeper normal.y wins, so a floor or ceiling goes before
// a wall; on a full tie this is false and the contact already held stays.
bool Earlier(const PointSweep& candidate, const PointSweep& best)
{
    if (candidate.time != best.time) {
        return candidate.time < best.time;
    }
    return std::abs(candidate.normal.y) > std::abs(best.normal.y);
}

// The contact of a box (its size, or 0 by 0 for a ray) with shape.
std::optional<PointSweep> SweepShape(const BoxSweep& sweep, const Shape& shape)
{
    if (const auto* rect = std::get_if<SDL_FRect>(&shape)) {
        return sweep.Rect({rect->x, rect->y}, {rect->w, rect->h});
    }
    const std::optional<ConvexProxy> proxy = ConvexProxy::From(shape);
    return proxy ? sweep.Shape(*proxy) : std::nullopt;
}

// The position is worked out from the double time, before the time is narrowed to float for the
// caller.
SweepHit ToHit(DVec start, DVec motion, const PointSweep& sweep, const CollisionHit& what)
{
    return {static_cast<float>(sweep.time), ToF(sweep.normal),
            ContactPosition(start, motion, sweep), what};
}

// The grid's corner in the world, or nothing when there is no grid or its corner is no number.
std::optional<DVec> OriginOf(const SolidGrid* grid)
{
    // A grid without a finite origin is left out of a query, which still goes on to the shapes.
    if (grid == nullptr || !IsFinite(grid->Origin())) {
        return std::nullopt;
    }
    return ToD(grid->Origin());
}

// Zero width or height is accepted, so a box may be a line or a point. InRect asks for more.
bool Usable(const SDL_FRect& box)
{
    return IsFinite(box) && box.w >= 0.0f && box.h >= 0.0f;
}

} // namespace

// The y axis points down, so a floor's normal has a negative y. The limit of 0.5 takes in slopes
// up to 60 degrees: (0.6, -0.8) is a floor, while exactly -0.5 counts as a wall. Each contact of
// the move is looked at, not just the last.
bool MoveResult::OnFloor() const
{
    for (std::size_t i = 0; i < hitCount; ++i) {
        if (hits[i].normal.y < -0.5f) {
            return true;
        }
    }
    return false;
}

bool MoveResult::OnCeiling() const
{
    for (std::size_t i = 0; i < hitCount; ++i) {
        if (hits[i].normal.y > 0.5f) {
            return true;
        }
    }
    return false;
}

// Takes exactly the normals that the floor and ceiling tests leave, so a contact is one of the
// three, though a move with several contacts can answer true to more than one.
bool MoveResult::OnWall() const
{
    for (std::size_t i = 0; i < hitCount; ++i) {
        if (std::abs(hits[i].normal.y) <= 0.5f) {
            return true;
        }
    }
    return false;
}

void CollisionMap::SetGrid(const SolidGrid* solidGrid)
{
    // Just the pointer is kept, so the grid must outlive its use here or be replaced, with null
    // for no grid.
    grid = solidGrid;
}

std::optional<std::size_t> CollisionMap::AddShape(const Shape& shape)
{
    // The proxy is built as a check and dropped; the shape itself is stored. The index returned is
    // the one that hits on this shape carry.
    if (!ConvexProxy::From(shape)) {
        return std::nullopt;
    }
    shapes.push_back(shape);
    return shapes.size() - 1;
}

bool CollisionMap::SetShape(std::size_t index, const Shape& shape)
{
    // A refused shape leaves the old one in place.
    if (index >= shapes.size() || !ConvexProxy::From(shape)) {
        return false;
    }
    shapes[index] = shape;
    return true;
}

void CollisionMap::ClearShapes()
{
    // Indices handed out before this no longer hold, since the next shape added gets 0 again.
    shapes.clear();
}

std::optional<SweepHit> CollisionMap::Sweep(const SDL_FRect& box, SDL_FPoint motion) const
{
    // Bad input gives the same empty answer as a clear path, so MoveAndSlide makes this check
    // itself to tell the two apart.
    if (!Usable(box) || !IsFinite(motion)) {
        return std::nullopt;
    }
    const DVec size{box.w, box.h};
    const DVec start{box.x, box.y};
    const DVec move = ToD(motion);
    std::optional<PointSweep> best;
    CollisionHit what;
    if (const std::optional<DVec> origin = OriginOf(grid)) {
        // Swept in the grid's own frame; a side's offset moves with the grid.
        if (const std::optional<GridContact> cell =
                GridSweep(*grid).Box(size, start - *origin, move, kSkin)) {
            best = cell->sweep;
            // Adding Dot(normal, origin) turns a local offset into a world one. With the grid at x
            // = 100, a left side at local x = 32 has offset -32, which becomes -132, that is world
            // x = 132.
            if (best->offset) {
                *best->offset += Dot(best->normal, *origin);
            }
            what = {CollisionHit::Kind::Cell, cell->column, cell->row, 0};
        }
    }
    const BoxSweep sweep(size, start, move, kSkin);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const std::optional<PointSweep> hit = SweepShape(sweep, shapes[i]);
        // The grid's contact is already in best, so on a full tie it stays, and among shapes the
        // lower index does.
        if (hit && (!best || Earlier(*hit, *best))) {
            best = hit;
            what = {CollisionHit::Kind::StaticShape, 0, 0, i};
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return ToHit(start, move, *best, what);
}

MoveResult CollisionMap::MoveAndSlide(const SDL_FRect& box, SDL_FPoint motion) const
{
    MoveResult result;
    // Set before the check, so that a refused move reports the box where it stood.
    result.position = {box.x, box.y};
    if (!Usable(box) || !IsFinite(motion)) {
        result.refused = true;
        return result;
    }
    DVec remaining = ToD(motion);
    // Each sweep's time is a fraction of what was left, while contacts report fractions of the
    // whole move. Hits at 0.5 and again at 0.5 give done = 0.5, then 0.5 + 0.5 * 0.5 = 0.75, with
    // left = 0.25.
    double done = 0.0;
    double left = 1.0;
    // The limit also ends a slide caught between surfaces; whatever motion then remains is
    // dropped.
    while (result.hitCount < MoveResult::kMaxContacts &&
           (remaining.x != 0.0 || remaining.y != 0.0)) {
        const SDL_FRect from{result.position.x, result.position.y, box.w, box.h};
        const std::optional<SweepHit> hit = Sweep(from, ToF(remaining));
        if (!hit) {
            result.position = ToF(ToD(result.position) + remaining);
            return result;
        }
        done += static_cast<double>(hit->time) * left;
        left *= 1.0 - static_cast<double>(hit->time);
        // A copy takes the whole-move time, because the sweep's own time is still needed to
        // shorten remaining below.
        SweepHit contact = *hit;
        contact.time = static_cast<float>(done);
        result.hits[result.hitCount++] = contact;
        result.position = hit->position;
        // The part of the move into the surface is dropped, the part along it kept.
        const DVec normal = ToD(hit->normal);
        remaining = remaining * (1.0 - static_cast<double>(hit->time));
        // A move of (10, 10) that meets a floor, normal (0, -1), at 0.5 has (5, 5) left; into is
        // -5, and taking normal * -5 away leaves (5, 0).
        const double into = Dot(remaining, normal);
        if (into < 0.0) {
            remaining = remaining - normal * into;
        }
    }
    return result;
}

std::optional<RayHit> CollisionMap::Raycast(SDL_FPoint from, SDL_FPoint to) const
{
    if (!IsFinite(from) || !IsFinite(to)) {
        return std::nullopt;
    }
    const DVec start = ToD(from);
    const DVec move = ToD(to) - start;
    const double length = Length(move);
    // A ray that starts inside a shape has no side to report, so its normal points back along the
    // ray, or is zero when the ray has no length.
    const DVec backward = length > 0.0 ? move * (-1.0 / length) : DVec{0.0, 0.0};
    std::optional<PointSweep> best;
    CollisionHit what;
    if (const std::optional<DVec> origin = OriginOf(grid)) {
        if (const std::optional<GridContact> cell = GridSweep(*grid).Ray(start - *origin, move)) {
            best = cell->sweep;
            what = {CollisionHit::Kind::Cell, cell->column, cell->row, 0};
        }
    }
    const BoxSweep ray({0.0, 0.0}, start, move, 0.0);
    // Nothing can be earlier than time 0, so the search ends there.
    for (std::size_t i = 0; i < shapes.size() && !(best && best->time == 0.0); ++i) {
        std::optional<PointSweep> hit;
        // Tested first because the sweep, with no skin, would let a point inside the shape leave
        // without a hit.
        if (Contains(shapes[i], from)) {
            hit = PointSweep{0.0, backward, std::nullopt};
        } else {
            hit = SweepShape(ray, shapes[i]);
        }
        if (hit && (!best || hit->time < best->time)) {
            best = hit;
            what = {CollisionHit::Kind::StaticShape, 0, 0, i};
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return RayHit{ToF(start + move * best->time), ToF(best->normal),
                  static_cast<float>(best->time * length), what};
}

std::vector<CollisionHit> CollisionMap::At(SDL_FPoint point) const
{
    std::vector<CollisionHit> found;
    if (!IsFinite(point)) {
        return found;
    }
    const std::optional<DVec> origin = OriginOf(grid);
    if (origin && grid->CellWidth() > 0.0f && grid->CellHeight() > 0.0f) {
        const DVec local = ToD(point) - *origin;
        // Floor, unlike a plain cast, sends x = -8 with cells of 16 to column -1 and not 0. The
        // range is checked in double before casting, since a far point could overflow an int. A
        // point on a shared edge belongs to the cell right of it or below.
        const double column = std::floor(local.x / grid->CellWidth());
        const double row = std::floor(local.y / grid->CellHeight());
        if (column >= 0.0 && row >= 0.0 && column < grid->Columns() && row < grid->Rows() &&
            grid->IsSolid(static_cast<int>(column), static_cast<int>(row))) {
            found.push_back(
                {CollisionHit::Kind::Cell, static_cast<int>(column), static_cast<int>(row), 0});
        }
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (Contains(shapes[i], point)) {
            found.push_back({CollisionHit::Kind::StaticShape, 0, 0, i});
        }
    }
    return found;
}

std::vector<CollisionHit> CollisionMap::InRect(const SDL_FRect& rect) const
{
    std::vector<CollisionHit> found;
    if (!Usable(rect) || !(rect.w > 0.0f) || !(rect.h > 0.0f)) {
        return found;
    }
    const std::optional<DVec> origin = OriginOf(grid);
    if (origin && grid->CellWidth() > 0.0f && grid->CellHeight() > 0.0f) {
        // Finds the cells whose inside the span reaches. With cells of 16, a span from 16 to 32
        // gives first = 1 and last = 2 - 1 = 1, so the cell it merely touches is left out.
        // Clamping comes before the cast, and a span off the grid ends with first above last,
        // which makes the loops empty.
        const auto range = [](double low, double high, double size, int count, int& first,
                              int& last) {
            first = static_cast<int>(std::clamp(std::floor(low / size), 0.0, double(count)));
            last = static_cast<int>(std::clamp(std::ceil(high / size) - 1.0, -1.0, count - 1.0));
        };
        int firstColumn = 0, lastColumn = -1, firstRow = 0, lastRow = -1;
        const DVec low = DVec{rect.x, rect.y} - *origin;
        range(low.x, low.x + rect.w, grid->CellWidth(), grid->Columns(), firstColumn, lastColumn);
        range(low.y, low.y + rect.h, grid->CellHeight(), grid->Rows(), firstRow, lastRow);
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                if (grid->IsSolid(column, row)) {
                    found.push_back({CollisionHit::Kind::Cell, column, row, 0});
                }
            }
        }
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Touching does not count here either, but a segment crossing the rectangle does, though
        // At leaves segments out.
        if (Overlaps(rect, shapes[i])) {
            found.push_back({CollisionHit::Kind::StaticShape, 0, 0, i});
        }
    }
    return found;
}

} // namespace pinewhistle
