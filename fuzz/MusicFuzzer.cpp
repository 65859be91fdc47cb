// libFuzzer target: the fuzzed bytes streamed as looping music, piece by piece as the frame
// asks for them, with a fade out halfway, for at most two passes' worth of frames.
#include "FuzzedOgg.h"
#include "audio/MusicDecoder.h"

#include <string>

using namespace pinewhistle;

namespace {

constexpr std::size_t kPieceFrames = 4096;
// Enough for a short stream to loop; a long one is read this far only.
constexpr std::size_t kMaxFrames = std::size_t{1} << 18;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MusicDecoder music;
    std::string reason;
    if (!music.Open(WithGoodOggChecksums(data, size), true, reason)) {
        return 0;
    }
    std::vector<float> piece(kPieceFrames * static_cast<std::size_t>(music.Channels()));
    for (std::size_t frames = 0; frames < kMaxFrames && !music.Ended(); frames += kPieceFrames) {
        if (frames == kMaxFrames / 2) {
            music.FadeTo(0.0f, kPieceFrames * 3);
        }
        const std::size_t read = music.Read(piece.data(), kPieceFrames);
        for (std::size_t i = 0; i < read * static_cast<std::size_t>(music.Channels()); ++i) {
            if (!(piece[i] >= -1.0f && piece[i] <= 1.0f)) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
