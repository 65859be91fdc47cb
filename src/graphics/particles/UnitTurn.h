// The cosine and sine of a turn in degrees, by polynomials of the engine's own: the same floats
// on every system and compiler (a C library's cosf and sinf differ between them in the last
// bit, which would make a seeded emitter's frames differ), and a few times faster.
#pragma once

#include <SDL3/SDL_rect.h>

namespace pinewhistle {

// {cos, sin} of degrees clockwise: within 1e-6 of the true values for a turn of up to two whole
// turns either way, and as near beyond as a float that large is to the turn meant; exact at
// whole quarter turns; {1, 0} for a number that is not finite.
SDL_FPoint UnitTurn(float degrees);

} // namespace pinewhistle
