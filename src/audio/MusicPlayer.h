// The music: a MusicDecoder feeding one SDL_AudioStream bound to the device, with at least
// Audio::kLeadSeconds queued after every Update.
#pragma once

#include "audio/MusicDecoder.h"

#include <SDL3/SDL.h>

#include <memory>
#include <vector>

namespace pinewhistle {

class MusicPlayer {
public:
    // Replaces the music playing with the decoder's, bound to the device at once.
    [[nodiscard]] bool Play(std::unique_ptr<MusicDecoder> music, SDL_AudioDeviceID device,
                            float fadeInSeconds);
    void Stop(float fadeOutSeconds);
    void Pause();
    void Resume(SDL_AudioDeviceID device);
    bool IsPlaying() const { return stream != nullptr; }
    void SetGain(float gain);
    float GetGain() const { return gain; }

    // Keeps the stream fed; ends the music once all of it has been heard.
    void Update();
    // Ends the music and destroys its stream.
    void Clear();
    // Drops the music without a call to SDL, whose audio has gone with its stream.
    void Forget();

private:
    std::unique_ptr<MusicDecoder> decoder;
    SDL_AudioStream* stream = nullptr;
    std::vector<float> piece;
    float gain = 1.0f;
    bool flushed = false;

    void Feed();
};

} // namespace pinewhistle
