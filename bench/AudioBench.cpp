// Sound benchmarks on SDL's disk audio driver, which takes samples as a sound card would: the
// frame's cost of keeping 32 playing voices and one music stream fed, and loading a 10 s
// 44.1 kHz stereo Ogg file against stb_vorbis decoding the same bytes directly.
#include "PairedRatio.h"
#include "StbVorbisDirect.h"

#include "pinewhistle/Engine.h"
#include "pinewhistle/audio/Audio.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pw = pinewhistle;

namespace {

constexpr int kFrames = 400;
constexpr int kLoadRounds = 15;
// Kept as a double so that the share of the frame is computed with its fraction.
constexpr double kFrameBudgetMs = static_cast<double>(pw::Engine::kFrameDelayMs);

const std::filesystem::path kFolder =
    std::filesystem::temp_directory_path() / "pinewhistle-audio-bench";

// The hints must be set before the device opens, since SDL reads them then. The override priority
// puts them above environment variables of the same names.
void UseDiskDevice(int rate)
{
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_DRIVER, "disk", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_DISK_OUTPUT_FILE,
                            (kFolder / "played.raw").string().c_str(), SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_FORMAT, "F32", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_CHANNELS, "2", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_FREQUENCY, std::to_string(rate).c_str(),
                            SDL_HINT_OVERRIDE);
}

// A second of a stereo tone at 48 kHz as a float WAV.
std::string ToneWav()
{
    const std::uint32_t frames = 48000;
    std::vector<float> samples(frames * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // i / 2 gives both channels of a frame the same value. A step of 0.05 radians a frame at
        // 48,000 frames a second is a tone of about 382 Hz.
        samples[i] = 0.1f * std::sin(static_cast<float>(i / 2) * 0.05f);
    }
    // Writes the lowest byte first, as WAV requires, whatever the host's byte order: 48000 becomes
    // 80 BB 00 00.
    const auto put32 = [](std::string& out, std::uint32_t v) {
        for (int b = 0; b < 4; ++b) {
            out.push_back(static_cast<char>((v >> (8 * b)) & 0xFF));
        }
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(float));
    std::string wav = "RIFF";
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of the format chunk and 8 of the
    // data header, then 384,000 bytes of samples, 384,036 in all.
    put32(wav, 36 + dataBytes);
    wav += "WAVEfmt ";
    put32(wav, 16);
    // Format 3 (float) and two channels, 16 bits each. The explicit length keeps the zero bytes,
    // at which a plain literal would end.
    wav += std::string("\x03\x00\x02\x00", 4);
    put32(wav, 48000);
    put32(wav, 48000 * 8);
    // Eight bytes a frame and 32 bits a sample, in step with the byte rate above.
    wav += std::string("\x08\x00\x20\x00", 4);
    wav += "data";
    put32(wav, dataBytes);
    wav.append(reinterpret_cast<const char*>(samples.data()), dataBytes);
    return wav;
}

void FrameCost()
{
    UseDiskDevice(48000);
    const std::string tone = (kFolder / "tone.wav").string();
    std::ofstream(tone, std::ios::binary) << ToneWav();
    if (!pw::Audio::Load("tone", tone) || !pw::Audio::PlayMusic(PINEWHISTLE_BENCH_MUSIC)) {
        std::printf("audio: no device\n");
        return;
    }
    // The voices loop because the tone lasts only a second, and they must still be playing in the
    // last measured frame.
    for (int v = 0; v < pw::Audio::kMaxVoices; ++v) {
        // Panned, so that every voice takes the copying path.
        pw::Audio::Play("tone", {.pan = -0.5f + static_cast<float>(v) / 32.0f, .loop = true});
    }
    std::vector<double> costs;
    for (int frame = 0; frame < kFrames; ++frame) {
        // The sleep lies outside the timed part and lets the device use up samples, so that each
        // Update has feeding to do.
        SDL_Delay(pw::Engine::kFrameDelayMs);
        const auto start = std::chrono::steady_clock::now();
        pw::Audio::Update();
        const auto end = std::chrono::steady_clock::now();
        costs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    // Closes the device so that the next measurement can open it at another rate.
    pw::Audio::Shutdown();
    std::sort(costs.begin(), costs.end());
    // With 400 sorted costs this is entry 200, the upper of the middle two; the 95th percentile is
    // entry 380.
    const double median = costs[costs.size() / 2];
    const double p95 = costs[costs.size() * 95 / 100];
    std::printf("audio frame, 32 voices + music: median %.3f ms (%.2f %% of %.0f ms), 95th "
                "percentile %.3f ms, largest %.3f ms; goal <= 2 %%\n",
                median, 100.0 * median / kFrameBudgetMs, kFrameBudgetMs, p95, costs.back());
}

void LoadRatio()
{
    // The device at the file's own rate, so that loading converts nothing.
    UseDiskDevice(44100);
    std::ifstream file(PINEWHISTLE_BENCH_MUSIC, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    // The file is already in memory for stb_vorbis, while Load is given the path, so any reading
    // of the file counts against the engine.
    const double ratio = PairedRatio::Measure(
        [] { static_cast<void>(pw::Audio::Load("ten", PINEWHISTLE_BENCH_MUSIC)); },
        [&] { static_cast<void>(DecodeWithStbVorbis(bytes)); }, kLoadRounds);
    pw::Audio::Shutdown();
    std::printf("loading a 10 s 44.1 kHz stereo Ogg / stb_vorbis on the same bytes: %.3f; goal "
                "<= 1.05\n",
                ratio);
}

} // namespace

// The folder must exist before FrameCost writes its tone there. The goals are only printed: the
// exit code is 0 whatever the figures.
int main()
{
    std::filesystem::create_directories(kFolder);
    FrameCost();
    LoadRatio();
    std::filesystem::remove_all(kFolder);
    return 0;
}
