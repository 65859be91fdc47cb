// The engine's own cosine and sine of a turn against the C library's in double precision.
#include "graphics/particles/UnitTurn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace pinewhistle;

namespace {

TEST(UnitTurn, WithinAMillionthOfTheTrueTurnOverTwoTurnsEitherWay)
{
    double worst = 0.0;
    // A step of 0.37 lands mostly between whole degrees, at close to 3900 angles. Its rounding
    // error adds up but does no harm, as both sides get the same float.
    for (float degrees = -720.0f; degrees <= 720.0f; degrees += 0.37f) {
        const SDL_FPoint turn = UnitTurn(degrees);
        const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
        worst = std::max(
            {worst, std::abs(turn.x - std::cos(radians)), std::abs(turn.y - std::sin(radians))});
    }
    EXPECT_LT(worst, 1e-6);
}

TEST(UnitTurn, WholeQuartersAreExactAndNoNumberIsNoTurn)
{
    struct Case {
        float degrees;
        SDL_FPoint turn;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Compared with EXPECT_EQ, so the quarters cannot come straight from the C library, whose
    // cosine of 90 degrees is about 6e-17 and not 0. -450 is one whole turn back and another 90,
    // hence (0, -1).
    const Case cases[] = {{0.0f, {1, 0}},    {90.0f, {0, 1}},   {180.0f, {-1, 0}},
                          {270.0f, {0, -1}}, {-90.0f, {0, -1}}, {-450.0f, {0, -1}},
                          {nan, {1, 0}},     {inf, {1, 0}},     {-inf, {1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const SDL_FPoint turn = UnitTurn(c.degrees);
        EXPECT_EQ(turn.x, c.turn.x);
        EXPECT_EQ(turn.y, c.turn.y);
    }
}

} // namespace
