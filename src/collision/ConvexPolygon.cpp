// ConvexPolygon: the checks that make a list of corners a convex polygon.
#include "pinewhistle/collision/ConvexPolygon.h"

#include "collision/GeometryMath.h"

#include <algorithm>

namespace pinewhistle {

namespace {

// Whether every corner lies strictly on one side of every edge, the same side for all: convex,
// simple (a star's turns all agree too, but its corners cross its edges), no three in a row.
bool StrictlyConvex(std::span<const SDL_FPoint> corners)
{
    const std::size_t n = corners.size();
    int side = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const DVec a = ToD(corners[i]);
        const DVec edge = ToD(corners[(i + 1) % n]) - a;
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i || j == (i + 1) % n) {
                continue;
            }
            const double turn = Cross(edge, ToD(corners[j]) - a);
            const int thisSide = turn > 0.0 ? 1 : (turn < 0.0 ? -1 : 0);
            if (thisSide == 0 || (side != 0 && thisSide != side)) {
                return false;
            }
            side = thisSide;
        }
    }
    return true;
}

} // namespace

std::optional<ConvexPolygon> ConvexPolygon::Make(std::span<const SDL_FPoint> corners)
{
    if (corners.size() < 3 || corners.size() > kMaxPoints) {
        return std::nullopt;
    }
    if (!std::all_of(corners.begin(), corners.end(), [](SDL_FPoint p) { return IsFinite(p); })) {
        return std::nullopt;
    }
    if (!StrictlyConvex(corners)) {
        return std::nullopt;
    }
    return ConvexPolygon(std::vector<SDL_FPoint>(corners.begin(), corners.end()));
}

std::optional<ConvexPolygon> ConvexPolygon::FromRect(const SDL_FRect& rect)
{
    if (!IsFinite(rect) || !(rect.w > 0.0f) || !(rect.h > 0.0f)) {
        return std::nullopt;
    }
    const SDL_FPoint corners[] = {{rect.x, rect.y},
                                  {rect.x + rect.w, rect.y},
                                  {rect.x + rect.w, rect.y + rect.h},
                                  {rect.x, rect.y + rect.h}};
    return Make(corners);
}

SDL_FRect ConvexPolygon::Bounds() const
{
    SDL_FPoint low = points.front();
    SDL_FPoint high = points.front();
    for (const SDL_FPoint& p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

} // namespace pinewhistle
