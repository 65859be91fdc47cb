/// @struct pinewhistle::VoiceHandle
/// Names one playing of a sound. A handle outlives its voice harmlessly: once the voice has
/// ended, been stopped or been taken for another sound, calls with the handle do nothing.
#pragma once

#include <cstdint>

namespace pinewhistle {

struct VoiceHandle {
    /// 0 names no voice (a sound that could not be played); never given to a voice.
    std::uint64_t id = 0;

    /// True when the handle was given to a voice (which may have ended since).
    explicit operator bool() const { return id != 0; }
};

} // namespace pinewhistle
