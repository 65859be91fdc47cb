// AudioDevice: SDL_InitSubSystem(SDL_INIT_AUDIO) and SDL_OpenAudioDevice on the default
// playback device, at the first call that needs them.
#include "audio/AudioDevice.h"

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace pinewhistle {

namespace {

int IntegerHint(const char* name)
{
    const char* value = SDL_GetHint(name);
    return value == nullptr ? 0 : std::atoi(value);
}

SDL_AudioFormat FormatHint()
{
    const char* value = SDL_GetHint(SDL_HINT_AUDIO_FORMAT);
    if (value == nullptr) {
        return SDL_AUDIO_UNKNOWN;
    }
    const struct {
        const char* name;
        SDL_AudioFormat format;
    } formats[] = {{"U8", SDL_AUDIO_U8},       {"S8", SDL_AUDIO_S8},       {"S16", SDL_AUDIO_S16},
                   {"S16LE", SDL_AUDIO_S16LE}, {"S16BE", SDL_AUDIO_S16BE}, {"S32", SDL_AUDIO_S32},
                   {"S32LE", SDL_AUDIO_S32LE}, {"S32BE", SDL_AUDIO_S32BE}, {"F32", SDL_AUDIO_F32},
                   {"F32LE", SDL_AUDIO_F32LE}, {"F32BE", SDL_AUDIO_F32BE}};
    for (const auto& known : formats) {
        if (SDL_strcasecmp(value, known.name) == 0) {
            return known.format;
        }
    }
    return SDL_AUDIO_UNKNOWN;
}

// SDL's hints for the default format, channels and rate, with 0 (the device's own choice) for
// those not set. SDL 3.2 reads them only for a spec whose fields are 0, not for a null spec,
// and some drivers (disk, dummy) then keep their built-in defaults.
SDL_AudioSpec SpecFromHints()
{
    return {FormatHint(), IntegerHint(SDL_HINT_AUDIO_CHANNELS),
            IntegerHint(SDL_HINT_AUDIO_FREQUENCY)};
}

#ifdef __EMSCRIPTEN__
// A browser keeps a page's audio suspended until the player's first gesture. SDL calls an event
// watch as it takes the event in, inside the page's own key or pointer handler, which is where
// the browser lets audio be resumed.
bool ResumeOnFirstGesture(void* /*userdata*/, SDL_Event* event)
{
    static bool resumed = false;
    const bool gesture = event->type == SDL_EVENT_KEY_DOWN ||
                         event->type == SDL_EVENT_MOUSE_BUTTON_DOWN ||
                         event->type == SDL_EVENT_FINGER_DOWN;
    if (gesture && !resumed) {
        resumed = true;
        emscripten_run_script("(function (sdl) { if (sdl && sdl.audioContext && "
                              "sdl.audioContext.state === 'suspended') sdl.audioContext.resume(); "
                              "})(Module['SDL3']);");
    }
    return true;
}
#endif

} // namespace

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
    const SDL_AudioSpec wanted = SpecFromHints();
    device = SDL_OpenAudioDevice(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &wanted);
    if (device == 0 || !SDL_GetAudioDeviceFormat(device, &spec, nullptr)) {
        SDL_LogError(SDL_LOG_CATEGORY_AUDIO, "No sound: no playback device could be opened: %s",
                     SDL_GetError());
        if (device != 0) {
            SDL_CloseAudioDevice(device);
            device = 0;
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        failed = true;
        return false;
    }
#ifdef __EMSCRIPTEN__
    SDL_AddEventWatch(ResumeOnFirstGesture, nullptr);
#endif
    return true;
}

bool AudioDevice::Lost()
{
    if (device == 0) {
        return false;
    }
    // Shut down and started again behind the engine, the subsystem is there but the device is
    // not: SDL no longer knows its id.
    SDL_AudioSpec format{};
    return (SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) == 0 ||
           !SDL_GetAudioDeviceFormat(device, &format, nullptr);
}

void AudioDevice::Close()
{
    if (device != 0 && !Lost()) {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
#ifdef __EMSCRIPTEN__
    SDL_RemoveEventWatch(ResumeOnFirstGesture, nullptr);
#endif
    device = 0;
    spec = {};
    failed = false;
}

} // namespace pinewhistle
