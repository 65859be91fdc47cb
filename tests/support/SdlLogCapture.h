// Collects the messages written to SDL's log while it exists, instead of printing them.
#pragma once

#include <SDL3/SDL.h>

#include <string>
#include <vector>

class SdlLogCapture {
public:
    SdlLogCapture();
    ~SdlLogCapture();
    SdlLogCapture(const SdlLogCapture&) = delete;
    SdlLogCapture& operator=(const SdlLogCapture&) = delete;

    const std::vector<std::string>& Messages() const { return messages; }

private:
    static void Collect(void* userdata, int category, SDL_LogPriority priority,
                        const char* message);

    std::vector<std::string> messages;
    SDL_LogOutputFunction previous = nullptr;
    void* previousUserdata = nullptr;
};
