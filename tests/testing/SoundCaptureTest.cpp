// SoundCapture: a sound played on SDL's default device found sample for sample in what the disk
// driver wrote, left and right apart; a capture started after SDL's audio is refused.
#include "TempDirectory.h"

#include <pinewhistle/testing/SoundCapture.h>

#include <SDL3/SDL.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace pinewhistle;

namespace {

// A decaying 440 Hz blip, louder on the left than on the right.
std::vector<float> Blip(int frames)
{
    // Samples are interleaved, left before right, so Blip(2400) returns 4800 floats: the same wave
    // at 0.8 and at 0.3.
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SoundCapture::kFrequency;
        const auto value =
            static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * t) * std::exp(-t * 20.0));
        samples.push_back(0.8f * value);
        samples.push_back(0.3f * value);
    }
    return samples;
}

std::vector<float> Silence(int frames)
{
    // The length is given in frames, each holding one float per channel.
    return std::vector<float>(static_cast<std::size_t>(frames * SoundCapture::kChannels), 0.0f);
}

std::vector<float> Swapped(std::vector<float> samples)
{
    // Works on its own copy. Testing i + 1 against the size keeps an empty or odd-sized vector in
    // bounds.
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        std::swap(samples[i], samples[i + 1]);
    }
    return samples;
}

} // namespace

TEST(SoundCapture, PlayedSoundIsFoundSampleForSample)
{
    TempDirectory dir;
    SoundCapture capture;
    std::string problem;
    // Must come before SDL_Init starts the audio; the test below shows the refusal otherwise.
    ASSERT_TRUE(capture.Start((dir.Path() / "played.raw").string(), problem)) << problem;
    ASSERT_TRUE(SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
    const SDL_AudioSpec spec{SDL_AUDIO_F32, SoundCapture::kChannels, SoundCapture::kFrequency};
    SDL_AudioStream* stream =
        SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &spec, nullptr, nullptr);
    ASSERT_NE(stream, nullptr) << SDL_GetError();
    const std::vector<float> blip = Blip(2400);
    // In frames: silence from 0 to 4799, the blip from 4800 to 7199, silence again to 9599.
    std::vector<float> played = Silence(4800);
    played.insert(played.end(), blip.begin(), blip.end());
    const std::vector<float> after = Silence(2400);
    played.insert(played.end(), after.begin(), after.end());
    ASSERT_TRUE(SDL_PutAudioStreamData(stream, played.data(),
                                       static_cast<int>(played.size() * sizeof(float))));
    // The stream's device opens paused, so all the data is queued before any of it plays.
    ASSERT_TRUE(SDL_ResumeAudioStreamDevice(stream));

    // Half the float count is the frame count: 19200 / 2 = 9600, and 4800 more leave room for
    // silence written around the sound.
    ASSERT_TRUE(capture.WaitForFrames(played.size() / 2 + 4800, 10000));
    SDL_DestroyAudioStream(stream);
    // Audio is shut down before the file is read, so the driver is no longer writing to it.
    SDL_Quit();
    CapturedSound captured;
    ASSERT_TRUE(capture.Read(captured, problem)) << problem;
    EXPECT_EQ(captured.frequency, SoundCapture::kFrequency);
    EXPECT_EQ(captured.channels, SoundCapture::kChannels);

    const std::optional<std::size_t> at = SoundCapture::Find(captured, blip, 1e-6f);
    ASSERT_TRUE(at.has_value());
    // At least and not exactly 4800, since the device may write silence of its own first.
    EXPECT_GE(*at, 4800u) << "the silence before it comes first";
    // Even a tolerance a thousand times wider must not match swapped channels.
    EXPECT_FALSE(SoundCapture::Find(captured, Swapped(blip), 1e-3f)) << "left and right apart";
}

TEST(SoundCapture, StartedAfterSdlsAudioIsRefused)
{
    // Any driver will do; the dummy one works on every machine.
    SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
    // The reverse of the order in the test above: audio is already running when Start is called.
    ASSERT_TRUE(SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
    SoundCapture capture;
    std::string problem;
    EXPECT_FALSE(capture.Start("late.raw", problem));
    EXPECT_EQ(problem, "Sound capture must start before SDL's audio does");
    SDL_Quit();
}
