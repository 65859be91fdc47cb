// AxisReading: raw axis values to dead-zoned readings.
#include "input/AxisReading.h"

#include <algorithm>
#include <cmath>

namespace pinewhistle {

namespace {

// -32768 reaches a little past -1: it reads as -1, so both directions end at the same value.
float Unit(Sint16 value)
{
    return std::clamp(static_cast<float>(value) / static_cast<float>(SDL_JOYSTICK_AXIS_MAX), -1.0f,
                      1.0f);
}

float BeyondDeadZone(float travel, float deadZone)
{
    if (travel <= deadZone) {
        return 0.0f;
    }
    return std::min(1.0f, (travel - deadZone) / (1.0f - deadZone));
}

} // namespace

AxisReading::Stick AxisReading::StickPosition(Sint16 x, Sint16 y, float deadZone)
{
    const float unitX = Unit(x);
    const float unitY = Unit(y);
    const float travel = std::hypot(unitX, unitY);
    const float reading = BeyondDeadZone(travel, deadZone);
    if (reading == 0.0f) {
        return {};
    }
    return {unitX * reading / travel, unitY * reading / travel};
}

float AxisReading::Trigger(Sint16 value, float deadZone)
{
    return BeyondDeadZone(std::max(0.0f, Unit(value)), deadZone);
}

} // namespace pinewhistle
