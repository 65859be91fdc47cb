// The vector arithmetic the collision tests share, in double: float positions thousands of
// pixels from the origin lose the fractions a contact depends on.
#pragma once

#include <SDL3/SDL_rect.h>

#include <cmath>

namespace pinewhistle {

struct DVec {
    double x = 0.0;
    double y = 0.0;
};

inline DVec ToD(SDL_FPoint p)
{
    return {p.x, p.y};
}
inline SDL_FPoint ToF(DVec v)
{
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}
inline DVec operator+(DVec a, DVec b)
{
    return {a.x + b.x, a.y + b.y};
}
inline DVec operator-(DVec a, DVec b)
{
    return {a.x - b.x, a.y - b.y};
}
inline DVec operator*(DVec a, double s)
{
    return {a.x * s, a.y * s};
}
inline double Dot(DVec a, DVec b)
{
    return a.x * b.x + a.y * b.y;
}
inline double Cross(DVec a, DVec b)
{
    return a.x * b.y - a.y * b.x;
}
inline double Length(DVec a)
{
    return std::hypot(a.x, a.y);
}
inline bool IsFinite(SDL_FPoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}
inline bool IsFinite(const SDL_FRect& r)
{
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

} // namespace pinewhistle
