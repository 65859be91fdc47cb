// SdlLogCapture: swaps SDL's log output function for one that appends to a list.
#include "SdlLogCapture.h"

SdlLogCapture::SdlLogCapture()
{
    SDL_GetLogOutputFunction(&previous, &previousUserdata);
    SDL_SetLogOutputFunction(&SdlLogCapture::Collect, this);
}

SdlLogCapture::~SdlLogCapture()
{
    SDL_SetLogOutputFunction(previous, previousUserdata);
}

void SdlLogCapture::Collect(void* userdata, int /*category*/, SDL_LogPriority /*priority*/,
                            const char* message)
{
    static_cast<SdlLogCapture*>(userdata)->messages.emplace_back(message);
}
