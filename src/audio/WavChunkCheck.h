// The chunk structure of a WAV file, checked before SDL reads it: every chunk lies within the
// file, and a format chunk and a data chunk are among them. SDL itself takes a data chunk that
// runs past the end of the file and plays what there is.
#pragma once

#include <cstddef>
#include <string>

namespace pinewhistle {

class WavChunkCheck {
public:
    // True when the bytes are RIFF/WAVE chunks that fit the file; otherwise reason says what is
    // wrong in a few words.
    [[nodiscard]] static bool IsWellFormed(const unsigned char* bytes, std::size_t size,
                                           std::string& reason);
};

} // namespace pinewhistle
