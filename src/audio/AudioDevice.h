// The audio subsystem and the default playback device, opened on first use and closed by
// Close. A device that cannot be opened is reported once in SDL's log and not tried again
// until Close.
#pragma once

#include <SDL3/SDL.h>

namespace pinewhistle {

class AudioDevice {
public:
    // Opens the subsystem and the device unless they are open or have failed; true when open.
    static bool Open();
    // True when SDL's audio was shut down under the open device (by SDL_Quit, say), taking
    // every stream with it, also when it was started again since: SDL no longer knows the id.
    static bool Lost();
    // Closes the device and the subsystem, or forgets them when they were lost.
    static void Close();

    static SDL_AudioDeviceID Id() { return device; }
    // The device's own format, channels and rate.
    static const SDL_AudioSpec& Spec() { return spec; }

private:
    static SDL_AudioDeviceID device;
    static SDL_AudioSpec spec;
    static bool failed;
};

} // namespace pinewhistle
