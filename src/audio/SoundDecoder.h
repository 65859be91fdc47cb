// A whole sound file in memory (WAV or Ogg Vorbis) decoded and converted to one sample format,
// with every limit of the audio system checked before the memory for it is taken.
#pragma once

#include <SDL3/SDL.h>

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace pinewhistle {

/// Interleaved 32-bit float samples within -1..1 and the channels and rate they are in.
struct DecodedSound {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;

    std::size_t Frames() const
    {
        return channels <= 0 ? 0 : samples.size() / static_cast<std::size_t>(channels);
    }
};

class SoundDecoder {
public:
    // Decodes the bytes and converts them to float samples of the target's channels and rate.
    // On failure, reason says why in a few words and out is unchanged.
    [[nodiscard]] static bool Decode(std::span<const unsigned char> bytes,
                                     const SDL_AudioSpec& target, DecodedSound& out,
                                     std::string& reason);
    // Empty when channels and rate are within the audio system's limits, else why not.
    static std::string CheckLayout(int channels, int rate);
    // Replaces what is not a number by silence and clamps the rest to -1..1, so that no
    // damaged input reaches the device as a loud burst.
    static void Sanitize(std::span<float> samples);

private:
    static bool DecodeWav(std::span<const unsigned char> bytes, DecodedSound& out,
                          std::string& reason);
    static bool DecodeVorbis(std::span<const unsigned char> bytes, DecodedSound& out,
                             std::string& reason);
    static bool Convert(DecodedSound& sound, const SDL_AudioSpec& target, std::string& reason);
};

} // namespace pinewhistle
