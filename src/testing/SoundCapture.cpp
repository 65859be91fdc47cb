// SoundCapture: SDL's disk audio driver chosen by its hints, its file read back as float samples
// and searched for a sound.
#include "pinewhistle/testing/SoundCapture.h"

#include "platform/RegularFile.h"
#include "platform/Utf8Path.h"

#include <SDL3/SDL_hints.h>
#include <SDL3/SDL_init.h>
#include <SDL3/SDL_timer.h>

#include <cmath>
#include <cstring>
#include <filesystem>

namespace pinewhistle {

namespace {

constexpr Uint32 kPollMs = 5;

// The caller ensures that start + sound.size() stays within captured, as Find does with its last
// start. A difference equal to the tolerance still matches.
bool MatchesAt(const std::vector<float>& captured, std::size_t start,
               const std::vector<float>& sound, float tolerance)
{
    for (std::size_t i = 0; i < sound.size(); ++i) {
        if (std::fabs(captured[start + i] - sound[i]) > tolerance) {
            return false;
        }
    }
    return true;
}

} // namespace

bool SoundCapture::Start(const std::string& path, std::string& problem)
{
    // SDL picks its audio driver when the audio subsystem starts, so hints set after that would
    // not redirect the sound to the file.
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
        problem = "Sound capture must start before SDL's audio does";
        return false;
    }
    file = path;
    // Whatever the environment asks for: the capture needs this driver and format.
    const auto set = [](const char* hint, const std::string& value) {
        SDL_SetHintWithPriority(hint, value.c_str(), SDL_HINT_OVERRIDE);
    };
    set(SDL_HINT_AUDIO_DRIVER, "disk");
    set(SDL_HINT_AUDIO_DISK_OUTPUT_FILE, path);
    set(SDL_HINT_AUDIO_FORMAT, "F32");
    set(SDL_HINT_AUDIO_CHANNELS, std::to_string(kChannels));
    set(SDL_HINT_AUDIO_FREQUENCY, std::to_string(kFrequency));
    return true;
}

std::size_t SoundCapture::FramesWritten() const
{
    std::error_code missing;
    const std::uintmax_t size = std::filesystem::file_size(PathFromUtf8(file), missing);
    // A file that does not exist yet counts as no frames, so WaitForFrames can begin before the
    // driver has made it. The division drops a partial frame: with two channels a frame is 8
    // bytes, and 20 bytes count as 2 frames.
    return missing ? 0 : static_cast<std::size_t>(size / (kChannels * sizeof(float)));
}

bool SoundCapture::WaitForFrames(std::size_t frames, Uint32 timeoutMs) const
{
    const Uint64 until = SDL_GetTicks() + timeoutMs;
    while (FramesWritten() < frames) {
        // Checked after the file's size, so a timeout of 0 still looks once, and frames already
        // there succeed without a sleep.
        if (SDL_GetTicks() >= until) {
            return false;
        }
        SDL_Delay(kPollMs);
    }
    return true;
}

bool SoundCapture::Read(CapturedSound& sound, std::string& problem) const
{
    std::vector<unsigned char> bytes;
    std::string reason;
    // On failure sound is left as the caller passed it, and only problem is set.
    if (!ReadRegularFile(file, kMaxFileBytes, bytes, reason)) {
        problem = "Cannot read the captured sound " + file + ": " + reason;
        return false;
    }
    // The driver writes whole sample frames; a frame being written as we read is left out.
    const std::size_t frameBytes = kChannels * sizeof(float);
    const std::size_t frames = bytes.size() / frameBytes;
    sound.frequency = kFrequency;
    sound.channels = kChannels;
    sound.samples.resize(frames * kChannels);
    if (frames > 0) {
        // The bytes are taken as floats unconverted, which holds because Start asked the driver
        // for F32 samples.
        std::memcpy(sound.samples.data(), bytes.data(), frames * frameBytes);
    }
    return true;
}

std::optional<std::size_t> SoundCapture::Find(const CapturedSound& captured,
                                              const std::vector<float>& sound, float tolerance)
{
    const std::size_t channels = static_cast<std::size_t>(captured.channels);
    // A channel count of 0 would keep the loop below from advancing, and a sound longer than the
    // capture would make the unsigned subtraction wrap round.
    if (sound.empty() || channels == 0 || sound.size() > captured.samples.size()) {
        return std::nullopt;
    }
    const std::size_t lastStart = captured.samples.size() - sound.size();
    // Steps by whole frames, so that the sound's first channel is compared with the capture's
    // first. With 10 samples, a sound of 4 and two channels, the starts are 0, 2, 4 and 6; a match
    // at sample 4 is returned as frame 2.
    for (std::size_t start = 0; start <= lastStart; start += channels) {
        if (MatchesAt(captured.samples, start, sound, tolerance)) {
            return start / channels;
        }
    }
    return std::nullopt;
}

} // namespace pinewhistle
