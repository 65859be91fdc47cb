// What a sound's name holds: its decoded sound, or none once unloaded. Shared by the name's
// handles and by the looping voices that play it, which then follow a later load.
#pragma once

#include "audio/SoundDecoder.h"

#include <memory>

namespace pinewhistle {

struct SoundEntry {
    std::shared_ptr<const DecodedSound> sound;
};

} // namespace pinewhistle
