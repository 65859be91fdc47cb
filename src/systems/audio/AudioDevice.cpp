// AudioDevice: SDL_InitSubSystem(SDL_INIT_AUDIO) and SDL_OpenAudioDevice on the default
// playback device, at the first call that needs them.
#include "systems/audio/AudioDevice.h"

namespace pinewhistle {

// Holds one SDL playback device for the whole process: Open acquires it together with a hold on
// the audio subsystem, and Close gives both back. A failed Open is remembered, and later calls
// return false without trying again until Close resets the state.
SDL_AudioDeviceID AudioDevice::device = 0;
SDL_AudioSpec AudioDevice::spec{};
bool AudioDevice::failed = false;

bool AudioDevice::Open()
{
    if (device != 0 || failed) {
        return device != 0;
    }
    if (!SDL_InitSubSystem(SDL_INIT_AUDIO)) {
        SDL_LogError(SDL_LOG_CATEGORY_AUDIO, "No sound: the audio subsystem failed: %s",
                     SDL_GetError());
        failed = true;
        return false;
    }
    device = SDL_OpenAudioDevice(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, nullptr);
    if (device == 0 || !SDL_GetAudioDeviceFormat(device, &spec, nullptr)) {
        SDL_LogError(SDL_LOG_CATEGORY_AUDIO, "No sound: no playback device could be opened: %s",
                     SDL_GetError());
        // The device is open here when only the format query failed.
        if (device != 0) {
            SDL_CloseAudioDevice(device);
            device = 0;
        }
        // Balances the SDL_InitSubSystem above, since SDL counts those calls.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        failed = true;
        return false;
    }
    return true;
}

bool AudioDevice::Lost()
{
    return device != 0 && (SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) == 0;
}

void AudioDevice::Close()
{
    // With the subsystem gone the id is stale, so only the fields are reset.
    if (device != 0 && !Lost()) {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    device = 0;
    spec = {};
    failed = false;
}

} // namespace pinewhistle
