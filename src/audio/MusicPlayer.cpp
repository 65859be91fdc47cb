// MusicPlayer: decodes pieces of the music into its stream until kLeadSeconds are queued.
#include "audio/MusicPlayer.h"

#include "pinewhistle/audio/Audio.h"

#include <cmath>

namespace pinewhistle {

namespace {

// Frames decoded per turn of the loop in Feed, so the queue can run past the lead by almost one
// piece.
constexpr std::size_t kPieceFrames = 4096;

// Rounds to the nearest frame: 0.5 s at 44100 Hz gives 22050. Zero, negative and NaN seconds all
// give 0, which callers take as no fade.
std::size_t SecondsToFrames(float seconds, int rate)
{
    return seconds > 0.0f
               ? static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate)))
               : 0;
}

} // namespace

bool MusicPlayer::Play(std::unique_ptr<MusicDecoder> music, SDL_AudioDeviceID device,
                       float fadeInSeconds)
{
    const SDL_AudioSpec spec{SDL_AUDIO_F32, music->Channels(), music->Rate()};
    // Made before Clear, so that a failure here leaves the music already playing untouched.
    SDL_AudioStream* next = SDL_CreateAudioStream(&spec, &spec);
    if (next == nullptr) {
        SDL_LogError(SDL_LOG_CATEGORY_AUDIO, "Music not played: %s", SDL_GetError());
        return false;
    }
    Clear();
    decoder = std::move(music);
    stream = next;
    const std::size_t fadeFrames = SecondsToFrames(fadeInSeconds, decoder->Rate());
    if (fadeFrames > 0) {
        // A fade of length 0 puts Level at 0 at once, and the next FadeTo starts from there. No
        // Read may come between the two: a finished fade to 0 ends the music.
        decoder->FadeTo(0.0f, 0);
        decoder->FadeTo(1.0f, fadeFrames);
    }
    SDL_SetAudioStreamGain(stream, gain);
    // Fed before binding, so the device finds data from its first request.
    Feed();
    if (!SDL_BindAudioStream(device, stream)) {
        SDL_LogError(SDL_LOG_CATEGORY_AUDIO, "Music not played: %s", SDL_GetError());
        Clear();
        return false;
    }
    return true;
}

void MusicPlayer::Feed()
{
    const int frameBytes = static_cast<int>(sizeof(float)) * decoder->Channels();
    const std::size_t lead = SecondsToFrames(Audio::kLeadSeconds, decoder->Rate());
    piece.resize(kPieceFrames * static_cast<std::size_t>(decoder->Channels()));
    // The queue is counted in input bytes, 8 to a frame in stereo. Read falls short only once the
    // music has ended, so each turn adds a full piece or sets flushed, and the loop finishes.
    while (!flushed &&
           static_cast<std::size_t>(SDL_GetAudioStreamQueued(stream) / frameBytes) < lead) {
        const std::size_t frames = decoder->Read(piece.data(), kPieceFrames);
        SDL_PutAudioStreamData(stream, piece.data(), static_cast<int>(frames) * frameBytes);
        if (decoder->Ended()) {
            // Releases the samples SDL holds back for resampling, which would otherwise never be
            // heard.
            SDL_FlushAudioStream(stream);
            flushed = true;
        }
    }
}

void MusicPlayer::Update()
{
    if (stream == nullptr) {
        return;
    }
    Feed();
    // A paused stream is bound to no device and is kept even when empty, so IsPlaying stays true
    // until it is resumed.
    if (flushed && SDL_GetAudioStreamAvailable(stream) == 0 &&
        SDL_GetAudioStreamDevice(stream) != 0) {
        Clear();
    }
}

void MusicPlayer::Stop(float fadeOutSeconds)
{
    const std::size_t frames =
        decoder == nullptr ? 0 : SecondsToFrames(fadeOutSeconds, decoder->Rate());
    if (frames == 0) {
        Clear();
        return;
    }
    // Only frames not yet decoded are faded, so what is queued plays first at its old level. When
    // the fade is done the decoder reports its end, Feed flushes, and Update clears the stream
    // once it is empty.
    decoder->FadeTo(0.0f, frames);
}

void MusicPlayer::Pause()
{
    if (stream != nullptr) {
        // Unbinding keeps the queued data, so Resume goes on from the same place.
        SDL_UnbindAudioStream(stream);
    }
}

void MusicPlayer::Resume(SDL_AudioDeviceID device)
{
    if (stream != nullptr && SDL_GetAudioStreamDevice(stream) == 0) {
        SDL_BindAudioStream(device, stream);
    }
}

void MusicPlayer::SetGain(float musicGain)
{
    // Kept also without a stream, since Play gives it to the next one. It multiplies with the
    // decoder's fade and doesn't replace it.
    gain = musicGain;
    if (stream != nullptr) {
        SDL_SetAudioStreamGain(stream, gain);
    }
}

void MusicPlayer::Clear()
{
    if (stream != nullptr) {
        SDL_DestroyAudioStream(stream);
    }
    Forget();
}

void MusicPlayer::Forget()
{
    decoder.reset();
    stream = nullptr;
    flushed = false;
}

} // namespace pinewhistle
