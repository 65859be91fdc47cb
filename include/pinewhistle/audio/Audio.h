/// @class pinewhistle::Audio
/// Sounds by name and one streamed music track, class-wide, on SDL3's audio streams. The sound
/// registry is Audio itself, with the verbs of the font and picture registries: Load,
/// LoadFromMemory, Unload and Get, which answers a SoundHandle that Play takes.
///
/// Start on first use: the audio subsystem and the default playback device are opened by the
/// first call that loads or plays something, never at start-up. Where no device can be opened
/// (a server, CI, a browser tab before any user gesture), one line goes to SDL's log, that call
/// and every later one report failure and do nothing, and the game runs on, silent.
///
/// In the browser the page's audio stays suspended until the player's first key or pointer
/// event, which resumes it; sounds played before then are not heard.
///
/// One thread: every voice and the music is an SDL_AudioStream bound to the device, so SDL
/// mixes them on its own audio thread; none of the engine's code runs there. Update, called by
/// the frame loop after the event pump, keeps each stream fed from the frame's thread: a voice
/// or the music always has at least kLeadSeconds queued ahead of what is heard, so a frame that
/// stalls for less than that never leaves a gap. Every call belongs on that same thread.
///
/// Voices: at most kMaxVoices play at once. A play when all are busy takes the voice that
/// started longest ago among those that do not loop; when every voice loops, the play is
/// refused. Voices started in the same frame start together, sample for sample (they are bound
/// to the device in one step by the next Update). A change of gain or pitch is heard at once;
/// a change of pan from the next sample not yet queued (at most kLeadSeconds later).
///
/// Paths: relative paths of sounds and music follow EngineSettings::assetRoot.
///
/// Bad input: a path that names no regular file, a file of kMaxFileBytes or more, a WAV that
/// SDL refuses (wrong chunk sizes, a data chunk past the end, zero channels, a bit depth it
/// does not read), an Ogg Vorbis stream stb_vorbis refuses, a rate outside kMinRate..kMaxRate,
/// more than kMaxChannels channels, a sound decoding to more than kMaxSoundSamples samples, or
/// no device to play on, is refused with one line in SDL's log naming the sound, the file or
/// "(memory)" and why ("Sound "jump" not loaded from jump.wav: no regular file there"; music:
/// "Music not played from ..."); the registry and the music playing are left as they were.
/// Music that turns out damaged while it plays stops at the damage, and every sample of ours
/// reaching SDL lies within -1..1.
#pragma once

#include "pinewhistle/audio/PlayOptions.h"
#include "pinewhistle/audio/SoundHandle.h"
#include "pinewhistle/audio/VoiceHandle.h"
#include "pinewhistle/audio/VoiceState.h"
#include "pinewhistle/core/FileLimits.h"
#include "pinewhistle/core/LoadedFiles.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pinewhistle {

class Audio {
public:
    /// Voices playing at once.
    static constexpr int kMaxVoices = 32;
    /// Seconds of sound kept queued ahead of what is heard, for every voice and the music.
    static constexpr float kLeadSeconds = 0.25f;
    /// The largest gain (about +24 dB); every gain a game passes is clamped to 0..kMaxGain, and
    /// one that is not a number is taken as 0, silence.
    static constexpr float kMaxGain = 16.0f;
    /// The longest fade, in seconds; longer ones are clamped to it, and one that is not a
    /// number is no fade.
    static constexpr float kMaxFadeSeconds = 3600.0f;
    /// Files this large or larger are refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = FileLimits::kSound;
    /// A sound decodes to at most this many samples (a minute of 48 kHz stereo), counted both
    /// as decoded and as converted to the device; longer sounds belong in music.
    static constexpr std::size_t kMaxSoundSamples = std::size_t{48000} * 2 * 60;
    /// Sample rates outside this range are refused.
    static constexpr int kMinRate = 1000;
    /// The highest sample rate taken.
    static constexpr int kMaxRate = 384000;
    /// More channels than this are refused.
    static constexpr int kMaxChannels = 8;

    /// Reads a WAV or Ogg Vorbis file whole (told apart by its first bytes), decodes it and
    /// converts it to the device's format, and registers it under name, replacing an earlier
    /// sound of that name: its handles play the new one; voices already playing it play the
    /// old one to its end, and a looping voice plays the new one from its first loop not yet
    /// queued (at most kLeadSeconds after the load).
    /// Opens the device on first use.
    [[nodiscard]] static bool Load(const std::string& name, const std::string& path);
    /// Registers the sound file held in bytes (copied, not kept) under name, as Load does; its
    /// refusals name "(memory)".
    [[nodiscard]] static bool LoadFromMemory(const std::string& name,
                                             std::span<const unsigned char> bytes);
    /// Forgets the sound (voices playing it play on); its handles then play nothing. False when
    /// no sound is loaded under name.
    static bool Unload(const std::string& name);
    /// The handle of the sound loaded under name; the empty handle, after one line in SDL's log
    /// the first time the name is asked for ("Sound "jump" not found: ..."), when there is
    /// none.
    static SoundHandle Get(const std::string& name);
    /// The sounds now loaded from files, each with its path: what the engine's asset reload
    /// watches (EngineSettings::reloadAssets).
    static const LoadedFiles& GetLoadedFiles();

    /// Starts the sound loaded under name; a null handle when the name is unknown (one line the
    /// first time the name is asked for), the device is closed or every voice loops (one line).
    static VoiceHandle Play(const std::string& name, const PlayOptions& options = {});
    /// Starts the sound of the handle; a null handle, without a line, when no sound is loaded
    /// under its name; as Play by name otherwise.
    static VoiceHandle Play(const SoundHandle& sound, const PlayOptions& options = {});
    /// Ends the voice at once.
    static void Stop(VoiceHandle voice);
    /// Holds the voice where it is, keeping its place and its voice slot.
    static void Pause(VoiceHandle voice);
    /// Plays a paused voice on from where it was held.
    static void Resume(VoiceHandle voice);
    /// True while the voice plays or is paused.
    static bool IsPlaying(VoiceHandle voice);
    /// Sets the voice's gain (see PlayOptions::gain), clamped to 0..kMaxGain.
    static void SetGain(VoiceHandle voice, float gain);
    /// Sets the voice's pan (see PlayOptions::pan), clamped to -1..1.
    static void SetPan(VoiceHandle voice, float pan);
    /// Sets the voice's pitch (see PlayOptions::pitch).
    static void SetPitch(VoiceHandle voice, float pitch);
    /// Voices now playing or paused.
    static int ActiveVoiceCount();
    /// What each voice playing or paused is doing, in the order of the voice slots.
    static std::vector<VoiceState> Voices();

    /// Multiplies everything the device plays, voices and music; 1 at first; clamped to
    /// 0..kMaxGain.
    static void SetMasterGain(float gain);
    /// The master gain last set, as clamped.
    static float GetMasterGain();

    /// Streams the Ogg Vorbis file at path as music, replacing the music playing: the file is
    /// read whole and decoded piece by piece as it plays, at its own rate and channels. With
    /// loop it starts again at its first sample after its last, without a gap; fadeInSeconds
    /// raises it linearly from silence.
    [[nodiscard]] static bool PlayMusic(const std::string& path, bool loop = true,
                                        float fadeInSeconds = 0.0f);
    /// Streams Ogg Vorbis music held in bytes (copied, not kept), as PlayMusic does.
    [[nodiscard]] static bool PlayMusicFromMemory(std::span<const unsigned char> bytes,
                                                  bool loop = true, float fadeInSeconds = 0.0f);
    /// Lowers the music linearly to silence over fadeOutSeconds, counted from its first sample
    /// not yet queued, then ends it; 0 ends it at once.
    static void StopMusic(float fadeOutSeconds = 0.0f);
    /// Holds the music where it is.
    static void PauseMusic();
    /// Plays held music on.
    static void ResumeMusic();
    /// True while music plays or is held, fading out included.
    static bool IsMusicPlaying();
    /// Multiplies the music alone, heard at once; 1 at first; clamped to 0..kMaxGain.
    static void SetMusicGain(float gain);
    /// The music gain last set, as clamped.
    static float GetMusicGain();

    /// Keeps every stream fed, ends voices that have played out and starts those begun since
    /// the last call. The engine's frame calls it; a loop of the game's own calls it each frame.
    static void Update();

    /// Ends every voice and the music, forgets every sound (their handles then play nothing)
    /// and closes the device and the audio subsystem; the next load or play opens them anew.
    static void Shutdown();

private:
    static bool Register(const std::string& name, const std::string& source,
                         std::span<const unsigned char> bytes);
    static bool StartMusic(const std::string& source, std::vector<unsigned char> bytes, bool loop,
                           float fadeInSeconds);
};

} // namespace pinewhistle
