// The settings an emitter can run on: every number finite and in its bounds, said in one line
// when any had to be corrected.
#pragma once

#include "pinewhistle/graphics/particles/EmitterSettings.h"

namespace pinewhistle {

// settings with each value that makes no sense corrected (a capacity into 1..kMaxCapacity, a
// rate or size below 0 to 0, a lifetime to at least a millisecond, a number that is not finite
// to the field's default); "Emitter settings corrected: <field> <was> to <now>, ..." in SDL's
// log when anything was.
EmitterSettings Corrected(const EmitterSettings& settings);

} // namespace pinewhistle
