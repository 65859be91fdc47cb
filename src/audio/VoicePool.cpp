// VoicePool: Audio::kMaxVoices slots, each an SDL_AudioStream kept with kLeadSeconds queued.
#include "audio/VoicePool.h"

#include "audio/PanGains.h"

#include <algorithm>
#include <cmath>

namespace pinewhistle {

namespace {

// SDL_SetAudioStreamFrequencyRatio takes this range.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 100.0f;
// Frames queued in one call; a loop seam splits a piece in two.
constexpr std::size_t kPieceFrames = 4096;

float ClampPitch(float pitch)
{
    return std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
}

} // namespace

VoiceHandle VoicePool::Play(std::shared_ptr<const SoundEntry> entry, const PlayOptions& options)
{
    Voice* voice = TakeVoice();
    if (voice == nullptr) {
        return {};
    }
    voice->sound = entry->sound;
    voice->entry = std::move(entry);
    voice->nextFrame = 0;
    voice->pan = std::clamp(options.pan, -1.0f, 1.0f);
    voice->pitch = ClampPitch(options.pitch);
    voice->loop = options.loop;
    voice->paused = false;
    voice->flushed = false;
    if (!PrepareStream(*voice)) {
        voice->sound.reset();
        voice->entry.reset();
        return {};
    }
    voice->active = true;
    voice->serial = ++lastSerial;
    SDL_SetAudioStreamGain(voice->stream, options.gain);
    SDL_SetAudioStreamFrequencyRatio(voice->stream, voice->pitch);
    Feed(*voice);
    return VoiceHandle{voice->serial};
}

VoicePool::Voice* VoicePool::TakeVoice()
{
    Voice* oldest = nullptr;
    for (Voice& voice : voices) {
        if (!voice.active) {
            return &voice;
        }
        if (!voice.loop && (oldest == nullptr || voice.serial < oldest->serial)) {
            oldest = &voice;
        }
    }
    if (oldest == nullptr) {
        SDL_LogError(SDL_LOG_CATEGORY_AUDIO, "Sound not played: all %d voices loop",
                     Audio::kMaxVoices);
        return nullptr;
    }
    End(*oldest);
    return oldest;
}

// Each voice keeps its stream from play to play; the stream takes the sound's own layout,
// which SDL converts to the device's as it mixes.
bool VoicePool::PrepareStream(Voice& voice)
{
    const SDL_AudioSpec spec{SDL_AUDIO_F32, voice.sound->channels, voice.sound->rate};
    if (voice.stream != nullptr && !SDL_SetAudioStreamFormat(voice.stream, &spec, nullptr)) {
        SDL_DestroyAudioStream(voice.stream);
        voice.stream = nullptr;
    }
    if (voice.stream == nullptr) {
        voice.stream = SDL_CreateAudioStream(&spec, &spec);
    }
    if (voice.stream == nullptr) {
        SDL_LogError(SDL_LOG_CATEGORY_AUDIO, "Sound not played: %s", SDL_GetError());
        return false;
    }
    return true;
}

void VoicePool::Feed(Voice& voice)
{
    while (!voice.flushed) {
        // Read anew each piece: a loop's start may have taken a newer sound.
        const auto& sound = *voice.sound;
        const auto frameBytes = static_cast<int>(sizeof(float)) * sound.channels;
        const auto lead = static_cast<std::size_t>(
            std::ceil(Audio::kLeadSeconds * static_cast<float>(sound.rate) * voice.pitch));
        const auto queued =
            static_cast<std::size_t>(SDL_GetAudioStreamQueued(voice.stream) / frameBytes);
        if (queued >= lead) {
            return;
        }
        if (voice.nextFrame == sound.Frames()) {
            if (!voice.loop || sound.Frames() == 0) {
                // What SDL still holds for resampling comes out, and nothing follows it.
                SDL_FlushAudioStream(voice.stream);
                voice.flushed = true;
                return;
            }
            voice.nextFrame = 0;
            FollowEntry(voice);
            continue;
        }
        Queue(voice, std::min({lead - queued, kPieceFrames, sound.Frames() - voice.nextFrame}));
    }
}

// A looping voice takes its name's newer sound at the seam, where the stream's format allows
// (every sound is converted to the device's, so it does unless the device changed); an unloaded
// name's voice loops on what it has.
void VoicePool::FollowEntry(Voice& voice)
{
    const std::shared_ptr<const DecodedSound>& newer = voice.entry->sound;
    if (newer != nullptr && newer != voice.sound && newer->channels == voice.sound->channels &&
        newer->rate == voice.sound->rate) {
        voice.sound = newer;
    }
}

void VoicePool::Queue(Voice& voice, std::size_t frames)
{
    const auto& sound = *voice.sound;
    const auto channels = static_cast<std::size_t>(sound.channels);
    const float* samples = sound.samples.data() + voice.nextFrame * channels;
    const PanGains gains = PanGains::For(voice.pan);
    if (channels >= 2 && !gains.IsUnity()) {
        panned.assign(samples, samples + frames * channels);
        for (std::size_t frame = 0; frame < frames; ++frame) {
            panned[frame * channels] *= gains.left;
            panned[frame * channels + 1] *= gains.right;
        }
        samples = panned.data();
    }
    SDL_PutAudioStreamData(voice.stream, samples,
                           static_cast<int>(frames * channels * sizeof(float)));
    voice.nextFrame += frames;
}

void VoicePool::Update(SDL_AudioDeviceID device)
{
    // At most one stream a voice: the frame's path allocates nothing.
    std::array<SDL_AudioStream*, Audio::kMaxVoices> starting{};
    int startingCount = 0;
    for (Voice& voice : voices) {
        if (!voice.active || voice.paused) {
            continue;
        }
        Feed(voice);
        if (voice.flushed && voice.bound && SDL_GetAudioStreamAvailable(voice.stream) == 0) {
            End(voice);
        } else if (!voice.bound) {
            starting[static_cast<std::size_t>(startingCount++)] = voice.stream;
            voice.bound = true;
        }
    }
    // One step under the device's lock: voices started in the same frame start together.
    if (startingCount > 0 && !SDL_BindAudioStreams(device, starting.data(), startingCount)) {
        SDL_LogError(SDL_LOG_CATEGORY_AUDIO, "Sounds not started: %s", SDL_GetError());
    }
}

void VoicePool::End(Voice& voice)
{
    SDL_UnbindAudioStream(voice.stream);
    SDL_ClearAudioStream(voice.stream);
    voice.sound.reset();
    voice.entry.reset();
    voice.bound = false;
    voice.active = false;
}

VoicePool::Voice* VoicePool::Find(VoiceHandle handle)
{
    const auto* found = static_cast<const VoicePool*>(this)->Find(handle);
    return const_cast<Voice*>(found);
}

const VoicePool::Voice* VoicePool::Find(VoiceHandle handle) const
{
    if (!handle) {
        return nullptr;
    }
    const auto match = std::find_if(voices.begin(), voices.end(), [&](const Voice& voice) {
        return voice.active && voice.serial == handle.id;
    });
    return match == voices.end() ? nullptr : &*match;
}

void VoicePool::Stop(VoiceHandle handle)
{
    if (Voice* voice = Find(handle)) {
        End(*voice);
    }
}

void VoicePool::Pause(VoiceHandle handle)
{
    Voice* voice = Find(handle);
    if (voice != nullptr && !voice->paused) {
        // Unbound, the stream keeps what it holds and the device stops taking from it.
        SDL_UnbindAudioStream(voice->stream);
        voice->bound = false;
        voice->paused = true;
    }
}

void VoicePool::Resume(VoiceHandle handle)
{
    if (Voice* voice = Find(handle)) {
        voice->paused = false;
    }
}

bool VoicePool::IsPlaying(VoiceHandle handle) const
{
    return Find(handle) != nullptr;
}

void VoicePool::SetGain(VoiceHandle handle, float gain)
{
    if (Voice* voice = Find(handle)) {
        SDL_SetAudioStreamGain(voice->stream, gain);
    }
}

void VoicePool::SetPan(VoiceHandle handle, float pan)
{
    if (Voice* voice = Find(handle)) {
        voice->pan = std::clamp(pan, -1.0f, 1.0f);
    }
}

void VoicePool::SetPitch(VoiceHandle handle, float pitch)
{
    if (Voice* voice = Find(handle)) {
        voice->pitch = ClampPitch(pitch);
        SDL_SetAudioStreamFrequencyRatio(voice->stream, voice->pitch);
    }
}

int VoicePool::ActiveCount() const
{
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.active; }));
}

std::vector<VoiceState> VoicePool::States() const
{
    std::vector<VoiceState> states;
    for (const Voice& voice : voices) {
        if (!voice.active) {
            continue;
        }
        const double rate = voice.sound->rate > 0 ? voice.sound->rate : 1.0;
        // A stream not made yet plays at the gain it will be given, 1 until set.
        const float gain = voice.stream != nullptr ? SDL_GetAudioStreamGain(voice.stream) : 1.0f;
        states.push_back({{gain, voice.pan, voice.pitch, voice.loop},
                          voice.paused,
                          static_cast<double>(voice.nextFrame) / rate,
                          static_cast<double>(voice.sound->Frames()) / rate});
    }
    return states;
}

void VoicePool::Clear()
{
    for (Voice& voice : voices) {
        if (voice.stream != nullptr) {
            SDL_DestroyAudioStream(voice.stream);
        }
    }
    Forget();
}

void VoicePool::Forget()
{
    voices = {};
}

} // namespace pinewhistle
