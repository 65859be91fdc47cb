// UnitTurn: the turn brought into the nearest quarter and an eighth either side of it, where
// short Taylor series are exact to a float's precision, then the quarter put back by swapping
// and negating.
#include "graphics/particles/UnitTurn.h"

#include <cmath>
#include <numbers>

namespace pinewhistle {

SDL_FPoint UnitTurn(float degrees)
{
    if (!std::isfinite(degrees)) {
        return {1.0f, 0.0f};
    }
    // Quarter turns: the nearest whole one, and what is left, at most an eighth of a turn.
    const float quarters = degrees / 90.0f;
    const float nearest = std::nearbyint(quarters);
    const float r = (quarters - nearest) * (std::numbers::pi_v<float> / 2.0f);
    const float r2 = r * r;
    const float sine = r * (1.0f - r2 / 6.0f * (1.0f - r2 / 20.0f * (1.0f - r2 / 42.0f)));
    const float cosine =
        1.0f - r2 / 2.0f * (1.0f - r2 / 12.0f * (1.0f - r2 / 30.0f * (1.0f - r2 / 56.0f)));
    // Which quarter, 0 to 3, from the nearest whole number of them (exact in a float).
    const float wrapped = nearest - 4.0f * std::floor(nearest / 4.0f);
    switch (static_cast<int>(wrapped)) {
    case 1:
        return {-sine, cosine};
    case 2:
        return {-cosine, -sine};
    case 3:
        return {sine, -cosine};
    default:
        return {cosine, sine};
    }
}

} // namespace pinewhistle
