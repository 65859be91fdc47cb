// GlyphOutline: stbtt__GetGlyfOffset and stbtt__GetGlyphShapeTT step for step (flags, then the
// x and y deltas, then the contour walk with its implied on-curve points and stbtt__close_shape;
// composite parts through their float transforms into int16), with the points in arrays of
// their own instead of the tail of the vertex buffer and without an allocation per glyph.
#include "text/GlyphOutline.h"

#include "core/ByteOrder.h"
#include "text/TrueTypeFormat.h"

#include <cmath>

namespace pinewhistle {

namespace {

using namespace truetype;

// stb_truetype recurses into composite parts without a limit; the registry refuses fonts
// nested nearly this deep, so only an unchecked font can reach it.
constexpr int kMaxDepth = 64;

std::int16_t S16(const unsigned char* p)
{
    return static_cast<std::int16_t>(ReadBe16(p));
}

// The glyph's offset in the font's data, or -1 for a glyph without outline data.
int GlyfOffset(const stbtt_fontinfo& font, int glyph)
{
    if (glyph >= font.numGlyphs || font.indexToLocFormat > kLocaLong) {
        return -1;
    }
    const unsigned char* loca = font.data + font.loca;
    const auto glyf = static_cast<std::uint32_t>(font.glyf);
    std::uint32_t g1 = 0;
    std::uint32_t g2 = 0;
    if (font.indexToLocFormat == kLocaShort) {
        g1 = glyf + std::uint32_t{ReadBe16(loca + glyph * 2)} * 2;
        g2 = glyf + std::uint32_t{ReadBe16(loca + glyph * 2 + 2)} * 2;
    } else {
        g1 = glyf + ReadBe32(loca + glyph * 4);
        g2 = glyf + ReadBe32(loca + glyph * 4 + 4);
    }
    return g1 == g2 ? -1 : static_cast<int>(g1);
}

// One coordinate per point from the flags' short-vector and same-or-positive bits, as running
// sums kept in 32 bits of which each point stores its low 16. Returns the position after the
// last byte used.
const unsigned char* DecodeCoordinates(const unsigned char* p, const std::int16_t* flags,
                                       std::size_t count, std::uint8_t shortFlag,
                                       std::uint8_t sameFlag, std::int16_t* out)
{
    std::int32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const bool isShort = (flags[i] & shortFlag) != 0;
        const bool isSame = (flags[i] & sameFlag) != 0;
        if (isShort) {
            const std::int32_t delta = *p++;
            value += isSame ? delta : -delta;
        } else if (!isSame) {
            value = value + static_cast<std::int16_t>(p[0] * 256 + p[1]);
            p += 2;
        }
        out[i] = static_cast<std::int16_t>(value);
    }
    return p;
}

// A part's point through its transform, as stb_truetype computes it in single precision.
std::int16_t Transformed(float scale, float a, float b, float offset, std::int16_t x,
                         std::int16_t y)
{
    return static_cast<std::int16_t>(
        scale * (a * static_cast<float>(x) + b * static_cast<float>(y) + offset));
}

} // namespace

bool GlyphOutline::Read(const stbtt_fontinfo& font, int glyph)
{
    used = 0;
    if (font.cff.size != 0) {
        return false;
    }
    return ReadGlyph(font, glyph, 0);
}

std::size_t GlyphOutline::HeldBytes() const
{
    return vertices.capacity() * sizeof(stbtt_vertex) + pointData.capacity() * sizeof(std::int16_t);
}

void GlyphOutline::Push(unsigned char type, std::int32_t x, std::int32_t y, std::int32_t cx,
                        std::int32_t cy)
{
    stbtt_vertex& v = vertices[used++];
    v.type = type;
    v.x = static_cast<stbtt_vertex_type>(x);
    v.y = static_cast<stbtt_vertex_type>(y);
    v.cx = static_cast<stbtt_vertex_type>(cx);
    v.cy = static_cast<stbtt_vertex_type>(cy);
    v.cx1 = 0;
    v.cy1 = 0;
}

bool GlyphOutline::ReadGlyph(const stbtt_fontinfo& font, int glyph, int depth)
{
    if (depth > kMaxDepth) {
        return false;
    }
    const int offset = GlyfOffset(font, glyph);
    if (offset < 0) {
        return true;
    }
    const unsigned char* data = font.data + offset;
    const int contours = S16(data + kGlyphNumberOfContours);
    if (contours > 0) {
        return ReadSimple(data, contours);
    }
    if (contours < 0) {
        return ReadComposite(font, data + kGlyphHeaderSize, depth);
    }
    return true;
}

// The walk's state between points: the contour's start, its first control point when it starts
// off the curve, and the control point still waiting for the next on-curve point.
struct GlyphOutline::ContourWalk {
    std::int32_t sx = 0;
    std::int32_t sy = 0;
    std::int32_t scx = 0;
    std::int32_t scy = 0;
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    bool wasOff = false;
    bool startOff = false;
};

bool GlyphOutline::ReadSimple(const unsigned char* data, int contours)
{
    const unsigned char* endPoints = data + kGlyphHeaderSize;
    const int instructions = ReadBe16(endPoints + contours * 2);
    const unsigned char* p = endPoints + contours * 2 + 2 + instructions;
    const int n = 1 + ReadBe16(endPoints + contours * 2 - 2);
    const auto count = static_cast<std::size_t>(n);
    // Never shrunk, so that a glyph after a larger one writes into memory already there.
    if (pointData.size() < 3 * count) {
        pointData.resize(3 * count);
    }
    // At most one vertex per point and two more per contour, as stb_truetype allocates.
    const std::size_t room = used + count + 2 * static_cast<std::size_t>(contours);
    if (vertices.size() < room) {
        vertices.resize(room);
    }
    const SimplePoints points{pointData.data(), pointData.data() + count,
                              pointData.data() + 2 * count, n};
    DecodePoints(p, points);
    return WalkContours(points, endPoints, contours);
}

void GlyphOutline::DecodePoints(const unsigned char* p, const SimplePoints& points)
{
    const auto count = static_cast<std::size_t>(points.count);
    std::int16_t* const flags = pointData.data();
    std::uint8_t flag = 0;
    std::uint8_t repeat = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (repeat == 0) {
            flag = *p++;
            if ((flag & kRepeatFlag) != 0) {
                repeat = *p++;
            }
        } else {
            --repeat;
        }
        flags[i] = static_cast<std::int16_t>(flag);
    }
    std::int16_t* const xs = flags + count;
    std::int16_t* const ys = xs + count;
    p = DecodeCoordinates(p, flags, count, kXShortVector, kXIsSameOrPositiveShortVector, xs);
    DecodeCoordinates(p, flags, count, kYShortVector, kYIsSameOrPositiveShortVector, ys);
}

bool GlyphOutline::WalkContours(const SimplePoints& points, const unsigned char* endPoints,
                                int contours)
{
    ContourWalk walk;
    int nextMove = 0;
    int contour = 0;
    for (int i = 0; i < points.count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const std::int32_t px = points.xs[at];
        const std::int32_t py = points.ys[at];
        if (nextMove == i) {
            if (i != 0) {
                CloseContour(walk);
            }
            if (!StartContour(points, i, walk)) {
                return false;
            }
            if (contour >= contours) {
                return false;
            }
            nextMove = 1 + ReadBe16(endPoints + contour * 2);
            ++contour;
        } else if ((points.flags[at] & kOnCurvePoint) == 0) {
            // Two control points in a row imply an on-curve point halfway between them.
            if (walk.wasOff) {
                Push(STBTT_vcurve, (walk.cx + px) >> 1, (walk.cy + py) >> 1, walk.cx, walk.cy);
            }
            walk.cx = px;
            walk.cy = py;
            walk.wasOff = true;
        } else {
            if (walk.wasOff) {
                Push(STBTT_vcurve, px, py, walk.cx, walk.cy);
            } else {
                Push(STBTT_vline, px, py, 0, 0);
            }
            walk.wasOff = false;
        }
    }
    CloseContour(walk);
    return true;
}

bool GlyphOutline::StartContour(const SimplePoints& points, int& i, ContourWalk& walk)
{
    const auto at = static_cast<std::size_t>(i);
    const std::int32_t px = points.xs[at];
    const std::int32_t py = points.ys[at];
    walk.startOff = (points.flags[at] & kOnCurvePoint) == 0;
    if (walk.startOff) {
        // A contour that starts off the curve starts at its next point, or halfway there;
        // stb_truetype reads that point even past the last one.
        if (i + 1 >= points.count) {
            return false;
        }
        walk.scx = px;
        walk.scy = py;
        if ((points.flags[at + 1] & kOnCurvePoint) == 0) {
            walk.sx = (px + std::int32_t{points.xs[at + 1]}) >> 1;
            walk.sy = (py + std::int32_t{points.ys[at + 1]}) >> 1;
        } else {
            walk.sx = points.xs[at + 1];
            walk.sy = points.ys[at + 1];
            ++i;
        }
    } else {
        walk.sx = px;
        walk.sy = py;
    }
    Push(STBTT_vmove, walk.sx, walk.sy, 0, 0);
    walk.wasOff = false;
    return true;
}

// stbtt__close_shape: back to the contour's start, through the pending control point.
void GlyphOutline::CloseContour(const ContourWalk& walk)
{
    if (walk.startOff) {
        if (walk.wasOff) {
            Push(STBTT_vcurve, (walk.cx + walk.scx) >> 1, (walk.cy + walk.scy) >> 1, walk.cx,
                 walk.cy);
        }
        Push(STBTT_vcurve, walk.sx, walk.sy, walk.scx, walk.scy);
    } else if (walk.wasOff) {
        Push(STBTT_vcurve, walk.sx, walk.sy, walk.cx, walk.cy);
    } else {
        Push(STBTT_vline, walk.sx, walk.sy, 0, 0);
    }
}

bool GlyphOutline::ReadComposite(const stbtt_fontinfo& font, const unsigned char* parts, int depth)
{
    const unsigned char* p = parts;
    bool more = true;
    while (more) {
        const auto partFlags = static_cast<std::uint16_t>(S16(p));
        const auto part = static_cast<std::uint16_t>(S16(p + 2));
        p += 4;
        // Offsets by point matching make stb_truetype assert.
        if ((partFlags & kArgsAreXyValues) == 0) {
            return false;
        }
        float mtx[6] = {1, 0, 0, 1, 0, 0};
        if ((partFlags & kArgsAreWords) != 0) {
            mtx[4] = S16(p);
            mtx[5] = S16(p + 2);
            p += 4;
        } else {
            mtx[4] = static_cast<signed char>(p[0]);
            mtx[5] = static_cast<signed char>(p[1]);
            p += 2;
        }
        const auto f2dot14 = [](const unsigned char* at) { return F2Dot14(S16(at)); };
        if ((partFlags & kWeHaveAScale) != 0) {
            mtx[0] = mtx[3] = f2dot14(p);
            p += 2;
            mtx[1] = mtx[2] = 0;
        } else if ((partFlags & kWeHaveAnXAndYScale) != 0) {
            mtx[0] = f2dot14(p);
            mtx[1] = mtx[2] = 0;
            mtx[3] = f2dot14(p + 2);
            p += 4;
        } else if ((partFlags & kWeHaveATwoByTwo) != 0) {
            mtx[0] = f2dot14(p);
            mtx[1] = f2dot14(p + 2);
            mtx[2] = f2dot14(p + 4);
            mtx[3] = f2dot14(p + 6);
            p += 8;
        }
        // Single-precision lengths: a float's square root rounds the same in either precision.
        const float m = std::sqrt(mtx[0] * mtx[0] + mtx[1] * mtx[1]);
        const float n = std::sqrt(mtx[2] * mtx[2] + mtx[3] * mtx[3]);

        const std::size_t first = used;
        if (!ReadGlyph(font, part, depth + 1)) {
            return false;
        }
        for (std::size_t i = first; i < used; ++i) {
            stbtt_vertex& v = vertices[i];
            const std::int16_t x = v.x;
            const std::int16_t y = v.y;
            v.x = Transformed(m, mtx[0], mtx[2], mtx[4], x, y);
            v.y = Transformed(n, mtx[1], mtx[3], mtx[5], x, y);
            const std::int16_t cx = v.cx;
            const std::int16_t cy = v.cy;
            v.cx = Transformed(m, mtx[0], mtx[2], mtx[4], cx, cy);
            v.cy = Transformed(n, mtx[1], mtx[3], mtx[5], cx, cy);
        }
        more = (partFlags & kMoreComponents) != 0;
    }
    return true;
}

} // namespace pinewhistle
