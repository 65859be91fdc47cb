// A TrueType glyph's outline as the vertex list stb_truetype's stbtt_GetGlyphShape builds for
// it (stbtt__GetGlyphShapeTT of stb_truetype 1.26, retraced), read in one pass per glyph into
// memory that is kept from glyph to glyph. CFF outlines are left to stb_truetype.
#pragma once

#include <stb/stb_truetype.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pinewhistle {

class GlyphOutline {
public:
    // Reads the glyph's outline; afterwards Vertices() and Count() are what stbtt_GetGlyphShape
    // gives for it, in type, x, y, cx and cy (cx1 and cy1, which only cubic curves use, are 0).
    // False for a CFF font, and for an outline on which stb_truetype itself would read past its
    // own points or contours or recurse without end; the caller then asks stb_truetype.
    [[nodiscard]] bool Read(const stbtt_fontinfo& font, int glyph);

    const stbtt_vertex* Vertices() const { return vertices.data(); }
    int Count() const { return static_cast<int>(used); }
    // The bytes kept for the next glyph.
    std::size_t HeldBytes() const;

private:
    bool ReadGlyph(const stbtt_fontinfo& font, int glyph, int depth);
    // A simple glyph's decoded points, in pointData: flags, x and y coordinates, count of each.
    struct SimplePoints {
        const std::int16_t* flags;
        const std::int16_t* xs;
        const std::int16_t* ys;
        int count;
    };
    struct ContourWalk;

    bool ReadSimple(const unsigned char* data, int contours);
    void DecodePoints(const unsigned char* p, const SimplePoints& points);
    bool WalkContours(const SimplePoints& points, const unsigned char* endPoints, int contours);
    bool StartContour(const SimplePoints& points, int& i, ContourWalk& walk);
    void CloseContour(const ContourWalk& walk);
    bool ReadComposite(const stbtt_fontinfo& font, const unsigned char* parts, int depth);
    void Push(unsigned char type, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy);

    // Only the first `used` vertices are the outline; the rest is room kept for the next one.
    std::vector<stbtt_vertex> vertices;
    std::size_t used = 0;
    // One simple glyph's points, decoded: its flags, then its x, then its y coordinates.
    std::vector<std::int16_t> pointData;
};

} // namespace pinewhistle
