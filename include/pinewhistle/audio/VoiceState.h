/// @struct pinewhistle::VoiceState
/// What one voice is doing at a moment: Audio::Voices reports one per voice playing or paused,
/// for a look at the mix (the inspector's sound section).
#pragma once

#include "pinewhistle/audio/PlayOptions.h"

namespace pinewhistle {

struct VoiceState {
    /// Its gain, pan, pitch and loop as they are now (as played, or set since).
    PlayOptions options;
    /// It is held (Audio::Pause).
    bool paused = false;
    /// Seconds of the sound queued so far.
    double seconds = 0.0;
    /// The sound's length in seconds.
    double length = 0.0;
};

} // namespace pinewhistle
