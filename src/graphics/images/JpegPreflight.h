// What stb_image 2.27 would do with a JPEG that it must not be given: the markers walked as stb
// walks them (segments by their lengths, the entropy-coded data after a scan header up to the
// next marker), the Huffman tables and the scans that use them checked before stb reads a byte.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pinewhistle {

class JpegPreflight {
public:
    // Where the first segment after the start-of-image marker begins, 0 for a file that is no
    // JPEG to stb (which takes any run of 0xFF fill bytes before that marker).
    static std::size_t Start(const std::uint8_t* bytes, std::size_t size);
    // Whether the file holds its end-of-image marker; one cut inside its scan lacks it, and stb
    // would decode the rest as black.
    static bool Complete(const std::uint8_t* bytes, std::size_t size);
    // Null when stb can decode the file safely (or refuses it by itself); otherwise why not, as a
    // short phrase. Not a JPEG: null.
    static const char* Hazard(const std::uint8_t* bytes, std::size_t size);

private:
    struct Walk;
    static const char* CheckTables(Walk& walk, std::size_t begin, std::size_t end);
    static const char* CheckScan(const Walk& walk, std::size_t begin, std::size_t length);
};

} // namespace pinewhistle
