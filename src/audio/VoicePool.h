// The voices: one SDL_AudioStream each, fed from the frame with the sound's samples (the pan
// applied as they are queued), ended when played out, and taken for a new sound by the rule
// Audio states.
#pragma once

#include "audio/SoundDecoder.h"
#include "audio/SoundEntry.h"
#include "pinewhistle/audio/Audio.h"

#include <SDL3/SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace pinewhistle {

class VoicePool {
public:
    // Starts the sound of the name's entry with the options, taking a voice by the stealing
    // rule; a null handle when every voice loops. A voice played once plays the sound it
    // started with to its end; a looping one takes the entry's sound as it is at each loop's
    // start, so a sound loaded again is heard from its first loop not yet queued.
    VoiceHandle Play(std::shared_ptr<const SoundEntry> entry, const PlayOptions& options);
    void Stop(VoiceHandle handle);
    void Pause(VoiceHandle handle);
    void Resume(VoiceHandle handle);
    bool IsPlaying(VoiceHandle handle) const;
    void SetGain(VoiceHandle handle, float gain);
    void SetPan(VoiceHandle handle, float pan);
    void SetPitch(VoiceHandle handle, float pitch);
    int ActiveCount() const;
    // Every active voice's state, in slot order.
    std::vector<VoiceState> States() const;

    // Feeds every playing voice, ends those played out and binds those started or resumed
    // since the last call to the device, all in one step.
    void Update(SDL_AudioDeviceID device);
    // Ends every voice and destroys its stream.
    void Clear();
    // Drops every voice without a call to SDL, whose audio has gone with its streams.
    void Forget();

private:
    struct Voice {
        SDL_AudioStream* stream = nullptr;
        std::shared_ptr<const DecodedSound> sound;
        std::shared_ptr<const SoundEntry> entry;
        std::uint64_t serial = 0;
        std::size_t nextFrame = 0;
        float pan = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool bound = false;
        bool flushed = false;
        bool active = false;
    };

    std::array<Voice, Audio::kMaxVoices> voices;
    std::uint64_t lastSerial = 0;
    std::vector<float> panned;

    Voice* Find(VoiceHandle handle);
    const Voice* Find(VoiceHandle handle) const;
    Voice* TakeVoice();
    bool PrepareStream(Voice& voice);
    void Feed(Voice& voice);
    static void FollowEntry(Voice& voice);
    void Queue(Voice& voice, std::size_t frames);
    void End(Voice& voice);
};

} // namespace pinewhistle
