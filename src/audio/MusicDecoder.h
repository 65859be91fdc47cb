// Music decoded piece by piece from an Ogg Vorbis file held in memory: looping back to the
// first sample without a gap, a linear fade applied sample for sample, and an end wherever the
// stream turns out damaged.
#pragma once

#include "audio/VorbisDecoder.h"

#include <cstddef>
#include <string>
#include <vector>

namespace pinewhistle {

class MusicDecoder {
public:
    // Takes the file's bytes; on failure reason says why in a few words.
    [[nodiscard]] bool Open(std::vector<unsigned char> file, bool loop, std::string& reason);
    int Channels() const { return decoder.Channels(); }
    int Rate() const { return decoder.Rate(); }

    // Writes up to frames frames, interleaved and within -1..1; fewer only once the music has
    // ended (played out, faded out or damaged), after which it writes none.
    std::size_t Read(float* out, std::size_t frames);
    bool Ended() const { return ended; }

    // Moves the gain linearly from where it is now to target over frames frames, starting
    // with the next frame read; a fade to 0 ends the music when it is done.
    void FadeTo(float target, std::size_t frames);
    // The gain the next frame read gets.
    float Level() const;

private:
    std::vector<unsigned char> bytes;
    VorbisDecoder decoder;
    bool loop = false;
    bool ended = false;
    // Frames decoded since the stream last started from its first sample.
    std::size_t framesThisPass = 0;

    float fadeFrom = 1.0f;
    float fadeTarget = 1.0f;
    std::size_t fadeLength = 0;
    std::size_t fadePosition = 0;

    std::size_t DecodeLooping(float* out, std::size_t frames);
    void ApplyFade(float* out, std::size_t frames);
};

} // namespace pinewhistle
