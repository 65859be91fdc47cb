/// @class pinewhistle::SoundCapture
/// What a game played, through SDL's disk audio driver: the driver writes the playback device's
/// output to a file, which the capture reads back as 32-bit float samples for assertions. Start
/// it before SDL's audio starts (before HeadlessGame::Start); it asks SDL for a device of 48 kHz
/// stereo float samples (SDL's audio format hints), so that a sound played at that format
/// arrives in the file sample for sample.
///
/// The disk driver writes at the pace of real time (SDL_HINT_AUDIO_DISK_TIMESCALE scales it):
/// WaitForFrames waits for what a test needs, the one place the kit waits on the clock.
#pragma once

#include "pinewhistle/core/FileLimits.h"

#include <SDL3/SDL_stdinc.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pinewhistle {

/// Captured output: interleaved float samples and their layout.
struct CapturedSound {
    /// Sample frames per second.
    int frequency = 0;
    /// Channels per sample frame.
    int channels = 0;
    /// channels samples per frame, -1..1.
    std::vector<float> samples;
};

class SoundCapture {
public:
    /// The device's sample frames per second.
    static constexpr int kFrequency = 48000;
    /// The device's channels.
    static constexpr int kChannels = 2;
    /// A capture this large or larger (about 11 minutes) is refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = FileLimits::kSoundCapture;

    /// Chooses SDL's disk audio driver writing to path, and the device's format. False with one
    /// line in problem when SDL's audio has started already (the driver is chosen as it starts).
    [[nodiscard]] bool Start(const std::string& path, std::string& problem);
    /// Waits until the driver has written at least frames sample frames or timeoutMs have passed;
    /// whether they are there.
    [[nodiscard]] bool WaitForFrames(std::size_t frames, Uint32 timeoutMs) const;
    /// Sample frames the driver has written so far; 0 before it has made the file.
    std::size_t FramesWritten() const;
    /// The samples written so far. False with one line in problem when the file cannot be read:
    /// when it is no regular file (never opened then) or kMaxFileBytes or larger.
    /// On Windows the driver keeps the file to itself while SDL's audio device is open: close
    /// the device first (Audio::Shutdown, or SDL_QuitSubSystem(SDL_INIT_AUDIO)).
    [[nodiscard]] bool Read(CapturedSound& sound, std::string& problem) const;
    /// The first sample frame of captured where sound (interleaved the same way) begins, every
    /// sample within tolerance; nothing when it is not there. Silence at sound's start is
    /// matched like any other sample.
    static std::optional<std::size_t> Find(const CapturedSound& captured,
                                           const std::vector<float>& sound, float tolerance);

private:
    std::string file;
};

} // namespace pinewhistle
