// SoundDecoder: WAV through the chunk check and SDL_LoadWAV_IO, Ogg Vorbis through VorbisDecoder,
// then SDL_ConvertAudioSamples to the device's channels and rate.
#include "audio/SoundDecoder.h"

#include "audio/VorbisDecoder.h"
#include "audio/WavChunkCheck.h"
#include "pinewhistle/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace pinewhistle {

namespace {

// Counts single samples across all channels, so a mono sound may last twice as long as a stereo
// one at the same rate.
constexpr std::size_t kMaxSamples = Audio::kMaxSoundSamples;
constexpr const char* kTooLong = "decodes to more than a minute of 48 kHz stereo";

// The length is tested before the comparison, so a file shorter than the tag simply doesn't match.
bool StartsWith(std::span<const unsigned char> bytes, std::size_t at, const char* tag)
{
    const std::size_t length = std::strlen(tag);
    return bytes.size() >= at + length && std::memcmp(bytes.data() + at, tag, length) == 0;
}

// Memory that SDL allocates must go back through SDL_free, not delete. With this deleter every
// early return below releases it.
struct SdlFree {
    void operator()(Uint8* memory) const { SDL_free(memory); }
};
using SdlBuffer = std::unique_ptr<Uint8, SdlFree>;

// Samples a conversion to rate makes of frames at sourceRate, rounded up.
std::size_t ConvertedSamples(std::size_t frames, int sourceRate, int rate, int channels)
{
    // Worked out in double, so that frames times rate can't overflow an integer. The extra frame
    // keeps the estimate on the high side: 22050 frames from 44100 to 48000 Hz give 24000 + 1, or
    // 48002 samples in stereo.
    const double converted = std::ceil(static_cast<double>(frames) * rate / sourceRate) + 1;
    return static_cast<std::size_t>(converted) * static_cast<std::size_t>(channels);
}

} // namespace

// An empty string means the layout is accepted, and callers test for that. It has to run before
// the channel count or the rate is used as a divisor.
std::string SoundDecoder::CheckLayout(int channels, int rate)
{
    if (channels < 1 || channels > Audio::kMaxChannels) {
        return "has " + std::to_string(channels) + " channels (1 to 8 are played)";
    }
    if (rate < Audio::kMinRate || rate > Audio::kMaxRate) {
        return "has a sample rate of " + std::to_string(rate) + " Hz (1000 to 384000 are played)";
    }
    return {};
}

void SoundDecoder::Sanitize(std::span<float> samples)
{
    for (float& sample : samples) {
        // NaN needs its own test because clamp compares, and every comparison with NaN is false,
        // so it would pass through unchanged. Infinities become -1 or 1.
        sample = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
    }
}

bool SoundDecoder::Decode(std::span<const unsigned char> bytes, const SDL_AudioSpec& target,
                          DecodedSound& out, std::string& reason)
{
    // Everything is built in a local, so out is left as it was when any step fails.
    DecodedSound sound;
    bool decoded = false;
    // Bytes 4 to 7, between the two tags, hold the RIFF size and are not looked at here.
    if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) {
        decoded = DecodeWav(bytes, sound, reason);
    } else if (StartsWith(bytes, 0, "OggS")) {
        decoded = DecodeVorbis(bytes, sound, reason);
    } else {
        reason = "is neither a WAV nor an Ogg Vorbis file";
    }
    if (!decoded || !Convert(sound, target, reason)) {
        return false;
    }
    // Comes after Convert because resampling can overshoot, taking samples that were within -1..1
    // beyond it.
    Sanitize(sound.samples);
    out = std::move(sound);
    return true;
}

bool SoundDecoder::DecodeWav(std::span<const unsigned char> bytes, DecodedSound& out,
                             std::string& reason)
{
    // Runs before SDL parses the file, so SDL only sees chunks that passed the check.
    if (!WavChunkCheck::IsWellFormed(bytes.data(), bytes.size(), reason)) {
        return false;
    }
    SDL_IOStream* io = SDL_IOFromConstMem(bytes.data(), bytes.size());
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The true makes SDL close io on success and on failure alike, so it must not be closed again
    // here.
    if (io == nullptr || !SDL_LoadWAV_IO(io, true, &spec, &data, &length)) {
        reason = std::string("is not a WAV file SDL reads (") + SDL_GetError() + ")";
        return false;
    }
    // Takes ownership before the first check that can return.
    const SdlBuffer owned(data);
    reason = CheckLayout(spec.channels, spec.freq);
    if (!reason.empty()) {
        return false;
    }
    // The format carries its sample size in bits: 16 for S16, so 2 bytes, and a length of 192000
    // bytes is 96000 samples.
    const auto sampleBytes = (static_cast<unsigned>(spec.format) & SDL_AUDIO_MASK_BITSIZE) / 8;
    const std::size_t samples =
        sampleBytes <= 0 ? 0 : length / static_cast<std::size_t>(sampleBytes);
    // Tested before the conversion to float, which makes four bytes of every sample and so
    // quadruples an 8-bit file.
    if (samples > kMaxSamples) {
        reason = kTooLong;
        return false;
    }
    // Read as float in SDL's own conversion, so that a float WAV keeps every bit.
    const SDL_AudioSpec asFloat{SDL_AUDIO_F32, spec.channels, spec.freq};
    Uint8* converted = nullptr;
    int convertedLength = 0;
    // Channels and rate are the same on both sides, so only the sample format changes here.
    // Resampling is left to Convert.
    if (!SDL_ConvertAudioSamples(&spec, data, static_cast<int>(length), &asFloat, &converted,
                                 &convertedLength)) {
        reason = std::string("could not be converted (") + SDL_GetError() + ")";
        return false;
    }
    const SdlBuffer ownedConverted(converted);
    out.channels = spec.channels;
    out.rate = spec.freq;
    // convertedLength is in bytes, while the vector counts floats.
    out.samples.resize(static_cast<std::size_t>(convertedLength) / sizeof(float));
    std::memcpy(out.samples.data(), converted, out.samples.size() * sizeof(float));
    return true;
}

bool SoundDecoder::DecodeVorbis(std::span<const unsigned char> bytes, DecodedSound& out,
                                std::string& reason)
{
    VorbisDecoder decoder;
    if (!decoder.Open(bytes.data(), bytes.size(), reason)) {
        return false;
    }
    reason = CheckLayout(decoder.Channels(), decoder.Rate());
    if (!reason.empty()) {
        return false;
    }
    const auto channels = static_cast<std::size_t>(decoder.Channels());
    const std::size_t claimed = decoder.ClaimedFrames();
    // Dividing the limit instead of multiplying claimed avoids an overflow when the file claims a
    // huge length. It also bounds the allocation below.
    if (claimed > kMaxSamples / channels) {
        reason = kTooLong;
        return false;
    }
    // One frame more than the stream claims shows a stream that lies about its length.
    std::vector<float> samples((claimed + 1) * channels);
    // For a claim of 1000 frames 1001 are asked for: 999 means the stream stops early, 1001 that
    // it runs on, and only 1000 is accepted.
    const std::size_t frames = decoder.Decode(samples.data(), claimed + 1);
    if (frames != claimed) {
        reason = "its Vorbis packets are damaged or do not match its length";
        return false;
    }
    // Drops the room for the extra frame.
    samples.resize(frames * channels);
    out.channels = decoder.Channels();
    out.rate = decoder.Rate();
    out.samples = std::move(samples);
    return true;
}

bool SoundDecoder::Convert(DecodedSound& sound, const SDL_AudioSpec& target, std::string& reason)
{
    // Only channels and rate are compared. The target's sample format plays no part, as the
    // samples stay float throughout.
    if (sound.channels == target.channels && sound.rate == target.freq) {
        return true;
    }
    // The limit is applied again because a sound that passed it when decoded can grow here: mono
    // to stereo doubles its samples, and a higher rate adds more.
    if (ConvertedSamples(sound.Frames(), sound.rate, target.freq, target.channels) > kMaxSamples) {
        reason = kTooLong;
        return false;
    }
    const SDL_AudioSpec from{SDL_AUDIO_F32, sound.channels, sound.rate};
    const SDL_AudioSpec to{SDL_AUDIO_F32, target.channels, target.freq};
    Uint8* converted = nullptr;
    int length = 0;
    if (!SDL_ConvertAudioSamples(&from, reinterpret_cast<const Uint8*>(sound.samples.data()),
                                 static_cast<int>(sound.samples.size() * sizeof(float)), &to,
                                 &converted, &length)) {
        reason = std::string("could not be converted (") + SDL_GetError() + ")";
        return false;
    }
    const SdlBuffer owned(converted);
    // Copies the result before owned frees it. Channels and rate change along with the samples, so
    // that the three keep describing the same sound.
    sound.samples.assign(reinterpret_cast<const float*>(converted),
                         reinterpret_cast<const float*>(converted) +
                             static_cast<std::size_t>(length) / sizeof(float));
    sound.channels = target.channels;
    sound.rate = target.freq;
    return true;
}

} // namespace pinewhistle
