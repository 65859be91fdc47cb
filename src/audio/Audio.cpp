// Audio: the sound registry, the voices and the music behind one class-wide interface, with
// the device opened at the first call that needs it.
#include "pinewhistle/audio/Audio.h"

#include "audio/AudioDevice.h"
#include "audio/MusicPlayer.h"
#include "audio/SoundDecoder.h"
#include "audio/SoundEntry.h"
#include "audio/VoicePool.h"
#include "diagnostics/Refusal.h"
#include "platform/AssetPaths.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace pinewhistle {

// A handle shares its entry with the registry, so its answer follows the name: false once the
// sound is unloaded, true again when a sound is loaded under that name later.
SoundHandle::operator bool() const
{
    return entry != nullptr && entry->sound != nullptr;
}

namespace {

constexpr const char* kKind = "Sound";
constexpr const char* kNoDevice = "no audio device to play on";

// Entries are emptied but never erased, so a handle given out earlier still points at the entry a
// later load fills.
std::unordered_map<std::string, std::shared_ptr<SoundEntry>> sounds;
// The names looked up while nothing was loaded under them, each reported once.
std::unordered_set<std::string> reportedMissing;
// Holds only names whose present sound came from a file: loading over a name from memory, or
// unloading it, takes the name out.
LoadedFiles soundFiles;
VoicePool voicePool;
MusicPlayer musicPlayer;
// Kept apart from the device, so it outlasts a closed or lost one and is applied to the next one
// opened.
float masterGain = 1.0f;

// Clamped where a game hands it in, so that no NaN or infinity reaches a stream or the device:
// NaN is silence.
float ClampGain(float gain)
{
    // NaN is tested first because std::clamp would hand it back unchanged; a gain of -1 becomes 0,
    // and infinity becomes kMaxGain.
    return std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, Audio::kMaxGain);
}

float ClampFade(float seconds)
{
    return std::isnan(seconds) ? 0.0f : std::clamp(seconds, 0.0f, Audio::kMaxFadeSeconds);
}

// Where SDL's audio was shut down beneath the device (SDL_Quit takes every stream), what
// pointed into SDL is dropped, so that the next use opens the device anew.
void DropLostDevice()
{
    if (AudioDevice::Lost()) {
        SDL_Log("Sound: SDL's audio was shut down beneath the engine; the device is opened anew "
                "and every voice and the music have ended");
        voicePool.Forget();
        musicPlayer.Forget();
        AudioDevice::Close();
    }
}

// The device, opened on first use. An open device has had the master gain since it was opened
// or since SetMasterGain; a device just opened takes it then.
bool DeviceReady()
{
    // Must come before the Id test, or a lost device whose Id is still set would pass for an open
    // one.
    DropLostDevice();
    if (AudioDevice::Id() != 0) {
        return true;
    }
    if (!AudioDevice::Open()) {
        return false;
    }
    SDL_SetAudioDeviceGain(AudioDevice::Id(), masterGain);
    return true;
}

// Calls that only change what plays need a device already open: they never open one.
bool DeviceOpen()
{
    // Only asks: a lost device counts as closed here, and its leftovers are dropped by
    // DropLostDevice or Shutdown.
    return AudioDevice::Id() != 0 && !AudioDevice::Lost();
}

} // namespace

// The path is recorded only after the sound is registered, so a failed reload leaves both the
// earlier sound and its recorded path as they were.
bool Audio::Load(const std::string& name, const std::string& path)
{
    const std::string resolved = AssetPaths::Resolve(path);
    std::vector<unsigned char> bytes;
    std::string reason;
    if (!ReadRegularFile(resolved, kMaxFileBytes, bytes, reason)) {
        LogRefusal(kKind, name, resolved, reason);
        return false;
    }
    if (!Register(name, resolved, bytes)) {
        return false;
    }
    soundFiles.Loaded(name, resolved);
    return true;
}

bool Audio::LoadFromMemory(const std::string& name, std::span<const unsigned char> bytes)
{
    // The limit itself is refused too: a span of exactly kMaxFileBytes does not load.
    if (bytes.size() >= kMaxFileBytes) {
        LogRefusal(kKind, name, kMemorySource, TooLargeInMemory(kMaxFileBytes));
        return false;
    }
    if (!Register(name, kMemorySource, bytes)) {
        return false;
    }
    // The name may have been loaded from a file before; that path no longer describes what it
    // holds.
    soundFiles.Forget(name);
    return true;
}

// Sounds are decoded to the open device's format, so the device has to be ready first, and loading
// fails where none can be opened.
bool Audio::Register(const std::string& name, const std::string& source,
                     std::span<const unsigned char> bytes)
{
    if (!DeviceReady()) {
        LogRefusal(kKind, name, source, kNoDevice);
        return false;
    }
    // Decoded into a new object, so bytes that fail to decode never touch the sound already under
    // the name.
    auto sound = std::make_shared<DecodedSound>();
    std::string reason;
    if (!SoundDecoder::Decode(bytes, AudioDevice::Spec(), *sound, reason)) {
        LogRefusal(kKind, name, source, reason);
        return false;
    }
    // For a new name, operator[] inserts a null pointer, which is filled just below; a known name
    // keeps its entry, so handles already held see the new sound.
    std::shared_ptr<SoundEntry>& entry = sounds[name];
    if (!entry) {
        entry = std::make_shared<SoundEntry>();
    }
    entry->sound = std::move(sound);
    return true;
}

// Answers false both for a name never loaded and for one already unloaded.
bool Audio::Unload(const std::string& name)
{
    const auto found = sounds.find(name);
    if (found == sounds.end() || found->second->sound == nullptr) {
        return false;
    }
    found->second->sound.reset();
    soundFiles.Forget(name);
    return true;
}

// An unloaded name still gives a handle to its empty entry, which turns true after a reload. A
// name never loaded gives a handle with no entry, which stays false even if that name is loaded
// later.
SoundHandle Audio::Get(const std::string& name)
{
    const auto found = sounds.find(name);
    if (found == sounds.end() || found->second->sound == nullptr) {
        ReportMissingOnce(kKind, name, reportedMissing);
    }
    return found == sounds.end() ? SoundHandle{} : SoundHandle{found->second};
}

const LoadedFiles& Audio::GetLoadedFiles()
{
    return soundFiles;
}

VoiceHandle Audio::Play(const std::string& name, const PlayOptions& options)
{
    const SoundHandle sound = Get(name);
    return sound ? Play(sound, options) : VoiceHandle{};
}

VoiceHandle Audio::Play(const SoundHandle& sound, const PlayOptions& options)
{
    // The handle is tested first, so an empty one never opens the device.
    if (!sound || !DeviceReady()) {
        return {};
    }
    // Only the gain is clamped here; the other options reach the voice pool as the caller gave
    // them.
    PlayOptions clamped = options;
    clamped.gain = ClampGain(options.gain);
    return voicePool.Play(sound.entry, clamped);
}

void Audio::Stop(VoiceHandle voice)
{
    if (DeviceOpen()) {
        voicePool.Stop(voice);
    }
}

void Audio::Pause(VoiceHandle voice)
{
    if (DeviceOpen()) {
        voicePool.Pause(voice);
    }
}

void Audio::Resume(VoiceHandle voice)
{
    if (DeviceOpen()) {
        voicePool.Resume(voice);
    }
}

bool Audio::IsPlaying(VoiceHandle voice)
{
    return DeviceOpen() && voicePool.IsPlaying(voice);
}

void Audio::SetGain(VoiceHandle voice, float gain)
{
    if (DeviceOpen()) {
        voicePool.SetGain(voice, ClampGain(gain));
    }
}

void Audio::SetPan(VoiceHandle voice, float pan)
{
    if (DeviceOpen()) {
        voicePool.SetPan(voice, pan);
    }
}

void Audio::SetPitch(VoiceHandle voice, float pitch)
{
    if (DeviceOpen()) {
        voicePool.SetPitch(voice, pitch);
    }
}

int Audio::ActiveVoiceCount()
{
    return DeviceOpen() ? voicePool.ActiveCount() : 0;
}

std::vector<VoiceState> Audio::Voices()
{
    return DeviceOpen() ? voicePool.States() : std::vector<VoiceState>{};
}

void Audio::SetMasterGain(float gain)
{
    // Stored even with no device open; DeviceReady applies it when one is opened.
    masterGain = ClampGain(gain);
    if (DeviceOpen()) {
        SDL_SetAudioDeviceGain(AudioDevice::Id(), masterGain);
    }
}

float Audio::GetMasterGain()
{
    return masterGain;
}

bool Audio::PlayMusic(const std::string& path, bool loop, float fadeInSeconds)
{
    const std::string resolved = AssetPaths::Resolve(path);
    std::vector<unsigned char> bytes;
    std::string reason;
    if (!ReadRegularFile(resolved, kMaxFileBytes, bytes, reason)) {
        SDL_Log("Music not played from %s: %s", resolved.c_str(), reason.c_str());
        return false;
    }
    return StartMusic(resolved, std::move(bytes), loop, fadeInSeconds);
}

bool Audio::PlayMusicFromMemory(std::span<const unsigned char> bytes, bool loop,
                                float fadeInSeconds)
{
    if (bytes.size() >= kMaxFileBytes) {
        SDL_Log("Music not played from %s: %s", kMemorySource,
                TooLargeInMemory(kMaxFileBytes).c_str());
        return false;
    }
    // The bytes are copied, so the caller's buffer need not outlive this call.
    return StartMusic(kMemorySource, {bytes.begin(), bytes.end()}, loop, fadeInSeconds);
}

bool Audio::StartMusic(const std::string& source, std::vector<unsigned char> bytes, bool loop,
                       float fadeInSeconds)
{
    // Starts as the no-device reason because a failed DeviceReady skips Open, leaving this text to
    // be logged.
    std::string reason = kNoDevice;
    auto music = std::make_unique<MusicDecoder>();
    if (!DeviceReady() || !music->Open(std::move(bytes), loop, reason)) {
        SDL_Log("Music not played from %s: %s", source.c_str(), reason.c_str());
        return false;
    }
    // The player is handed only music that has opened, so bytes the decoder refuses do not
    // interrupt what is playing.
    return musicPlayer.Play(std::move(music), AudioDevice::Id(), ClampFade(fadeInSeconds));
}

void Audio::StopMusic(float fadeOutSeconds)
{
    if (DeviceOpen()) {
        musicPlayer.Stop(ClampFade(fadeOutSeconds));
    }
}

void Audio::PauseMusic()
{
    if (DeviceOpen()) {
        musicPlayer.Pause();
    }
}

void Audio::ResumeMusic()
{
    if (DeviceOpen()) {
        musicPlayer.Resume(AudioDevice::Id());
    }
}

bool Audio::IsMusicPlaying()
{
    return DeviceOpen() && musicPlayer.IsPlaying();
}

void Audio::SetMusicGain(float gain)
{
    // The music gain can be set with no device open, so there is no DeviceOpen test; a lost device
    // is dropped first to keep SetGain from reaching a stream SDL has already taken.
    DropLostDevice();
    musicPlayer.SetGain(ClampGain(gain));
}

float Audio::GetMusicGain()
{
    return musicPlayer.GetGain();
}

void Audio::Update()
{
    if (DeviceOpen()) {
        voicePool.Update(AudioDevice::Id());
        musicPlayer.Update();
    }
}

void Audio::Shutdown()
{
    // Clear runs only while the device is open; Forget then runs in either case, so nothing
    // pointing into SDL is kept when the device is closed below.
    if (DeviceOpen()) {
        voicePool.Clear();
        musicPlayer.Clear();
    }
    voicePool.Forget();
    musicPlayer.Forget();
    // The entries stay, empty, for the handles still held.
    for (auto& [name, entry] : sounds) {
        entry->sound.reset();
    }
    // A name missing after a restart is reported afresh.
    reportedMissing.clear();
    soundFiles.Clear();
    AudioDevice::Close();
}

} // namespace pinewhistle
