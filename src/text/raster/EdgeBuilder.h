// The glyph rasteriser's first steps: an outline's curves flattened into closed contours of
// points, then the edges between those points, scaled into the bitmap's space and sorted by
// their tops as stb_truetype sorts them.
#pragma once

#include <stb/stb_truetype.h>

#include <cstddef>
#include <vector>

namespace pinewhistle::raster {

struct Point {
    float x;
    float y;
};

// One edge of the scaled outline, its upper end first (y grows downwards); invert is 1 where the
// outline runs upwards along it, which decides the sign of its area.
struct Edge {
    float x0;
    float y0;
    float x1;
    float y1;
    int invert;
};

class EdgeBuilder {
public:
    // Flattens the outline at stb_truetype's curve flatness for the scale, and builds its edges
    // scaled by scale with y flipped to grow downwards, in the order stbtt__sort_edges leaves
    // them. False, with nothing built, for an outline without contours.
    [[nodiscard]] bool Build(const stbtt_vertex* vertices, int vertexCount, float scale);

    // The edges of the last Build; the caller may append to them (the rasteriser's end marker).
    std::vector<Edge>& Edges() { return edges; }

    // The bytes of working memory kept for the next glyph.
    std::size_t HeldBytes() const;
    // Gives the working memory back; the next glyph allocates it anew.
    void Release();

private:
    bool Flatten(const stbtt_vertex* vertices, int vertexCount, float objectFlatness);
    void BuildEdges(float scale);

    // Kept between glyphs only to reuse their memory.
    std::vector<Point> points;
    std::vector<int> contourLengths;
    std::vector<Edge> edges;
};

} // namespace pinewhistle::raster
