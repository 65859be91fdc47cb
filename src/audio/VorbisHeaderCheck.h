// The Vorbis comment and setup headers (the stream's second and third packets), checked before
// stb_vorbis reads them. stb_vorbis 1.22 trusts the comment header's lengths and writes past
// what it allocates for a vendor string or a comment of length 0xFFFFFFFF, works out a
// codebook's lookup values in floating point that overflows int for large dimensions, and
// overflows int masking a codeword of 31 bits.
#pragma once

#include <cstddef>
#include <string>

namespace pinewhistle {

class VorbisHeaderCheck {
public:
    // True when the bytes (pages already checked by OggPageCheck) hold a comment header whose
    // lengths fit inside it and codebooks stb_vorbis can size; otherwise reason says what is
    // wrong in a few words.
    [[nodiscard]] static bool IsSafe(const unsigned char* bytes, std::size_t size,
                                     std::string& reason);

private:
    static bool CommentsFit(const unsigned char* bytes, std::size_t size);
    static bool CodebooksFit(const unsigned char* bytes, std::size_t size);
};

} // namespace pinewhistle
