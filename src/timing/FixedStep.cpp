// FixedStep: whole steps out of frame times, with the time short of a step carried over.
#include "pinewhistle/timing/FixedStep.h"

#include <algorithm>
#include <cmath>

namespace pinewhistle {

FixedStep::FixedStep(float stepSeconds, int maxStepsPerFrame)
    : step(stepSeconds), maxSteps(maxStepsPerFrame)
{}

int FixedStep::Advance(float frameSeconds)
{
    // Carried in double: float seconds summed over hours would lose the milliseconds.
    carried += static_cast<double>(frameSeconds);
    const double whole = std::floor(carried / step);
    // Rounding can leave a hair below zero; no step owes time to the next.
    carried = std::max(0.0, carried - whole * step);
    return whole > static_cast<double>(maxSteps) ? maxSteps : static_cast<int>(whole);
}

float FixedStep::GetStep() const
{
    return static_cast<float>(step);
}

double FixedStep::GetCarried() const
{
    return carried;
}

} // namespace pinewhistle
