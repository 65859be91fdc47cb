// An Ogg Vorbis stream in memory decoded piece by piece by stb_vorbis, which stays inside this
// class: no stb type or symbol leaves the engine. Every allocation of the decoder comes from a
// fixed arena of its own, so a stream that asks for more is refused instead of growing.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace pinewhistle {

class VorbisDecoder {
public:
    /// Memory the decoder may use for its set-up and its work, whatever the stream asks.
    static constexpr std::size_t kArenaBytes = std::size_t{1} << 20;

    VorbisDecoder();
    ~VorbisDecoder();
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    // Checks the stream's pages and headers (what stb_vorbis would misread is refused before it
    // reads anything), then reads the headers; the bytes must outlive the decoder. On failure,
    // reason says why in a few words.
    [[nodiscard]] bool Open(const unsigned char* bytes, std::size_t size, std::string& reason);
    int Channels() const;
    int Rate() const;
    // Frames the stream claims to hold, read from its last page (not to be trusted).
    std::size_t ClaimedFrames() const;
    // Decodes up to frames frames, interleaved, into out; fewer only at the end of the stream
    // or where it is damaged.
    std::size_t Decode(float* out, std::size_t frames);
    // Back to the first sample.
    [[nodiscard]] bool Rewind();

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace pinewhistle
