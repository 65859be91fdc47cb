/* Prints the audio and the video drivers an SDL3 build holds, a line each ("audio pipewire ...",
 * "video x11 ..."), so that setup can refuse a build that lacks one the engine promises. */
#include <SDL3/SDL_audio.h>
#include <SDL3/SDL_video.h>

#include <stdio.h>

int main(void)
{
    printf("audio");
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        printf(" %s", SDL_GetAudioDriver(i));
    }
    printf("\nvideo");
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        printf(" %s", SDL_GetVideoDriver(i));
    }
    printf("\n");
    return 0;
}
