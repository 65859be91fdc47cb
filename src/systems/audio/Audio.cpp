// Audio: the sound registry, the voices and the music behind one class-wide interface, with
// the device opened at the first call that needs it.
#include "pinewhistle/systems/audio/Audio.h"

#include "platform/RegularFile.h"
#include "systems/audio/AudioDevice.h"
#include "systems/audio/MusicPlayer.h"
#include "systems/audio/SoundDecoder.h"
#include "systems/audio/VoicePool.h"

#include <memory>
#include <unordered_map>

namespace pinewhistle {

namespace {

std::unordered_map<std::string, std::shared_ptr<const DecodedSound>> sounds;
VoicePool voicePool;
MusicPlayer musicPlayer;
float masterGain = 1.0f;

// Where SDL's audio was shut down beneath the device (SDL_Quit takes every stream), what
// pointed into SDL is dropped, so that the next use opens the device anew.
void DropLostDevice()
{
    if (AudioDevice::Lost()) {
        voicePool.Forget();
        musicPlayer.Forget();
        AudioDevice::Close();
    }
}

// The device, opened on first use. An open device has had the master gain since it was opened
// or since SetMasterGain; a device just opened takes it then.
bool DeviceReady()
{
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
    return AudioDevice::Id() != 0 && !AudioDevice::Lost();
}

} // namespace

bool Audio::LoadSound(const std::string& name, const std::string& path)
{
    if (!DeviceReady()) {
        return false;
    }
    std::vector<unsigned char> bytes;
    std::string reason;
    auto sound = std::make_shared<DecodedSound>();
    if (!ReadRegularFile(path, kMaxFileBytes, bytes, reason) ||
        !SoundDecoder::Decode(bytes, AudioDevice::Spec(), *sound, reason)) {
        SDL_LogError(SDL_LOG_CATEGORY_AUDIO, "Sound refused: %s: %s", path.c_str(), reason.c_str());
        return false;
    }
    sounds[name] = std::move(sound);
    return true;
}

bool Audio::HasSound(const std::string& name)
{
    return sounds.contains(name);
}

VoiceHandle Audio::Play(const std::string& name, const PlayOptions& options)
{
    if (!DeviceReady()) {
        return {};
    }
    const auto found = sounds.find(name);
    if (found == sounds.end()) {
        SDL_LogError(SDL_LOG_CATEGORY_AUDIO, "Sound not found: %s", name.c_str());
        return {};
    }
    return voicePool.Play(found->second, options);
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
        voicePool.SetGain(voice, gain);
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

void Audio::SetMasterGain(float gain)
{
    masterGain = gain;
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
    if (!DeviceReady()) {
        return false;
    }
    std::vector<unsigned char> bytes;
    std::string reason;
    auto music = std::make_unique<MusicDecoder>();
    if (!ReadRegularFile(path, kMaxFileBytes, bytes, reason) ||
        !music->Open(std::move(bytes), loop, reason)) {
        SDL_LogError(SDL_LOG_CATEGORY_AUDIO, "Music refused: %s: %s", path.c_str(), reason.c_str());
        return false;
    }
    return musicPlayer.Play(std::move(music), AudioDevice::Id(), fadeInSeconds);
}

void Audio::StopMusic(float fadeOutSeconds)
{
    if (DeviceOpen()) {
        musicPlayer.Stop(fadeOutSeconds);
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
    DropLostDevice();
    musicPlayer.SetGain(gain);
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
    if (DeviceOpen()) {
        voicePool.Clear();
        musicPlayer.Clear();
    }
    voicePool.Forget();
    musicPlayer.Forget();
    sounds.clear();
    AudioDevice::Close();
}

} // namespace pinewhistle
