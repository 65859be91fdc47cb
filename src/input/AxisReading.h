// AxisReading: SDL's raw axis values turned into the readings a game gets, with the dead zone,
// as pure arithmetic apart from the gamepad tables.
#pragma once

#include <SDL3/SDL.h>

namespace pinewhistle {

class AxisReading {
public:
    struct Stick {
        float x = 0.0f;
        float y = 0.0f;
    };

    // Both axes of a stick: 0 inside the dead zone's circle, then scaled along the same
    // direction so that the reading grows from 0 at its edge to 1 at full travel (never beyond,
    // even in a corner).
    static Stick StickPosition(Sint16 x, Sint16 y, float deadZone);
    // A trigger: 0 up to the dead zone, then scaled to reach 1 at full travel; values below
    // rest (some drivers report them) read as 0.
    static float Trigger(Sint16 value, float deadZone);
};

} // namespace pinewhistle
