/// @struct pinewhistle::PlayOptions
/// How a voice starts: each field can be changed later through the voice's handle.
#pragma once

namespace pinewhistle {

struct PlayOptions {
    /// Multiplies every sample; 1 leaves the sound as it was decoded. Clamped to 0 up to
    /// Audio::kMaxGain; one that is not a number is silence.
    float gain = 1.0f;
    /// -1 is the left channel alone, 1 the right alone, 0 both at full level (a balance, so
    /// that a centred sound comes out exactly as it was decoded).
    float pan = 0.0f;
    /// Playback speed and pitch together; 2 is an octave up and half as long. SDL takes
    /// 0.01 to 100.
    float pitch = 1.0f;
    /// Starts again at the first sample after the last, without a gap, until stopped.
    bool loop = false;
};

} // namespace pinewhistle
