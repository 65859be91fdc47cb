// libFuzzer target: the fuzzed bytes decoded as a sound file (the WAV chunk check and SDL's
// WAV reader, or the Ogg page check and stb_vorbis) and converted to a 48 kHz stereo device.
#include "FuzzedOgg.h"
#include "audio/SoundDecoder.h"

#include <string>

using namespace pinewhistle;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<unsigned char> bytes = WithGoodOggChecksums(data, size);
    const SDL_AudioSpec device{SDL_AUDIO_F32, 2, 48000};
    DecodedSound sound;
    std::string reason;
    if (SoundDecoder::Decode(bytes, device, sound, reason)) {
        for (const float sample : sound.samples) {
            if (!(sample >= -1.0f && sample <= 1.0f)) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
