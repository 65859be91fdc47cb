// DiskAudioTest: SDL's hints for the disk driver set over the environment, and its output file
// read back as float samples and, while it grows, as the time the device has played.
#include "DiskAudioTest.h"

#include "pinewhistle/audio/Audio.h"

#include <SDL3/SDL.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// TearDown resets exactly these, so a hint that SetUp overrides must be listed here too, or it
// would carry over into later tests.
const char* const kHints[] = {SDL_HINT_AUDIO_DRIVER,    SDL_HINT_AUDIO_DISK_OUTPUT_FILE,
                              SDL_HINT_AUDIO_FORMAT,    SDL_HINT_AUDIO_CHANNELS,
                              SDL_HINT_AUDIO_FREQUENCY, SDL_HINT_AUDIO_DISK_TIMESCALE};

// Override priority makes the value win over an environment variable for the same hint.
void Override(const char* hint, const std::string& value)
{
    SDL_SetHintWithPriority(hint, value.c_str(), SDL_HINT_OVERRIDE);
}

} // namespace

void DiskAudioTest::SetUp()
{
    // The driver is chosen when audio starts, so a device left open by earlier code has to go
    // before the hints are set.
    pinewhistle::Audio::Shutdown();
    Override(SDL_HINT_AUDIO_DRIVER, "disk");
    Override(SDL_HINT_AUDIO_DISK_OUTPUT_FILE, (directory.Path() / "played.raw").string());
    Override(SDL_HINT_AUDIO_FORMAT, "F32");
    Override(SDL_HINT_AUDIO_CHANNELS, std::to_string(kChannels));
    Override(SDL_HINT_AUDIO_FREQUENCY, std::to_string(kRate));
    Override(SDL_HINT_AUDIO_DISK_TIMESCALE, std::to_string(timeScale));
}

void DiskAudioTest::TearDown()
{
    pinewhistle::Audio::Shutdown();
    pinewhistle::Audio::SetMasterGain(1.0f);
    for (const char* hint : kHints) {
        SDL_ResetHint(hint);
    }
}

std::string DiskAudioTest::WriteFile(const std::string& name, const std::string& bytes) const
{
    return directory.Write(name, bytes).string();
}

// Each round updates the audio first and then asks done, about every 5 ms. A time of 0 runs no
// round and returns false.
bool DiskAudioTest::RunFramesUntil(const std::function<bool()>& done, double seconds)
{
    const Uint64 end = SDL_GetTicks() + static_cast<Uint64>(seconds * 1000);
    while (SDL_GetTicks() < end) {
        pinewhistle::Audio::Update();
        if (done()) {
            return true;
        }
        SDL_Delay(5);
    }
    return false;
}

void DiskAudioTest::RunFramesFor(double seconds) const
{
    // Counted from what is already in the file, so successive waits add up.
    const std::uintmax_t end = PlayedFrames() + static_cast<std::uintmax_t>(seconds * kRate);
    // A device that stopped playing ends the wait, well after it would have played that long.
    if (!RunFramesUntil([&] { return PlayedFrames() >= end; }, seconds * timeScale + 5.0)) {
        ADD_FAILURE() << "the device played to frame " << PlayedFrames() << ", not " << end;
    }
}

std::uintmax_t DiskAudioTest::PlayedFrames() const
{
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(directory.Path() / "played.raw", error);
    // A file that does not exist yet counts as 0 frames, and an incomplete frame is dropped: with
    // two channels a frame is 8 bytes, so 804 bytes give 100.
    return error ? 0 : bytes / (kChannels * sizeof(float));
}

std::vector<float> DiskAudioTest::PlayedSound()
{
    // Closing the device first completes the file, so nothing more can be played after this call
    // without starting audio again.
    pinewhistle::Audio::Shutdown();
    std::ifstream file(directory.Path() / "played.raw", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    std::size_t first = 0;
    while (first < samples.size() && samples[first] == 0.0f) {
        ++first;
    }
    // Steps back to the start of a frame so the channels stay in order. With two channels, a first
    // sound at sample 5 gives 5 - 1 = 4, keeping the silent sample beside it.
    first -= first % kChannels;
    return {samples.begin() + static_cast<long>(first), samples.end()};
}

long FirstDifference(const std::vector<float>& played, const std::vector<float>& expected,
                     float tolerance)
{
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The negated comparison makes a NaN count as a difference. A sound that is too short
        // differs where it ends, while samples beyond the expected ones are ignored.
        if (i >= played.size() || !(std::fabs(played[i] - expected[i]) <= tolerance)) {
            return static_cast<long>(i);
        }
    }
    return -1;
}
