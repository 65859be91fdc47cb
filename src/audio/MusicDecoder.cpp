// MusicDecoder: VorbisDecoder on a file in memory, with loop and fade.
#include "audio/MusicDecoder.h"

#include "audio/SoundDecoder.h"

#include <span>

namespace pinewhistle {

bool MusicDecoder::Open(std::vector<unsigned char> file, bool loops, std::string& reason)
{
    // The decoder reads the vector's storage, which moving keeps.
    bytes = std::move(file);
    if (!decoder.Open(bytes.data(), bytes.size(), reason)) {
        return false;
    }
    reason = SoundDecoder::CheckLayout(decoder.Channels(), decoder.Rate());
    loop = loops;
    return reason.empty();
}

std::size_t MusicDecoder::Read(float* out, std::size_t frames)
{
    if (ended) {
        return 0;
    }
    std::size_t done = DecodeLooping(out, frames);
    ApplyFade(out, done);
    if (fadeTarget == 0.0f && fadePosition >= fadeLength) {
        // The fade ended inside this piece: nothing after it is heard.
        done -= std::min(done, fadePosition - fadeLength);
        ended = true;
    }
    SoundDecoder::Sanitize(std::span<float>(out, done * static_cast<std::size_t>(Channels())));
    if (done < frames) {
        ended = true;
    }
    return done;
}

std::size_t MusicDecoder::DecodeLooping(float* out, std::size_t frames)
{
    const auto channels = static_cast<std::size_t>(Channels());
    std::size_t done = 0;
    while (done < frames) {
        const std::size_t got = decoder.Decode(out + done * channels, frames - done);
        done += got;
        framesThisPass += got;
        if (got > 0) {
            continue;
        }
        // A stream that stops short of the length its last page gives is damaged there: the
        // music ends instead of starting again.
        const bool playedOut = framesThisPass > 0 && framesThisPass >= decoder.ClaimedFrames();
        if (!loop || !playedOut || !decoder.Rewind()) {
            break;
        }
        framesThisPass = 0;
    }
    return done;
}

void MusicDecoder::ApplyFade(float* out, std::size_t frames)
{
    const auto channels = static_cast<std::size_t>(Channels());
    for (std::size_t frame = 0; frame < frames; ++frame, ++fadePosition) {
        const float gain = Level();
        if (gain == 1.0f) {
            continue;
        }
        for (std::size_t c = 0; c < channels; ++c) {
            out[frame * channels + c] *= gain;
        }
    }
}

void MusicDecoder::FadeTo(float target, std::size_t frames)
{
    fadeFrom = Level();
    fadeTarget = target;
    fadeLength = frames;
    fadePosition = 0;
}

float MusicDecoder::Level() const
{
    if (fadePosition >= fadeLength) {
        return fadeTarget;
    }
    return fadeFrom + (fadeTarget - fadeFrom) * static_cast<float>(fadePosition) /
                          static_cast<float>(fadeLength);
}

} // namespace pinewhistle
