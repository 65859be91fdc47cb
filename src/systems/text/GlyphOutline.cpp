// GlyphOutline: stbtt__GetGlyfOffset and stbtt__GetGlyphShapeTT step for step (flags, then the
// x and y deltas, then the contour walk with its implied on-curve points and stbtt__close_shape;
// composite parts through their float transforms into int16), with the points in arrays of
// their own instead of the tail of the vertex buffer and without an allocation per glyph.
#include "systems/text/GlyphOutline.h"

#include <cmath>

namespace pinewhistle {

namespace {

// stb_truetype recurses into composite parts without a limit; the registry refuses fonts
// nested nearly this deep, so only an unchecked font can reach it.
constexpr int kMaxDepth = 64;

int U16(const unsigned char* p)
{
    return p[0] * 256 + p[1];
}

std::int16_t S16(const unsigned char* p)
{
    return static_cast<std::int16_t>(U16(p));
}

std::uint32_t U32(const unsigned char* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// The glyph's offset in the font's data, or -1 for a glyph without outline data.
int GlyfOffset(const stbtt_fontinfo& font, int glyph)
{
    if (glyph >= font.numGlyphs || font.indexToLocFormat >= 2) {
        return -1;
    }
    const unsigned char* loca = font.data + font.loca;
    const auto glyf = static_cast<std::uint32_t>(font.glyf);
    std::uint32_t g1 = 0;
    std::uint32_t g2 = 0;
    if (font.indexToLocFormat == 0) {
        g1 = glyf + static_cast<std::uint32_t>(U16(loca + glyph * 2)) * 2;
        g2 = glyf + static_cast<std::uint32_t>(U16(loca + glyph * 2 + 2)) * 2;
    } else {
        g1 = glyf + U32(loca + glyph * 4);
        g2 = glyf + U32(loca + glyph * 4 + 4);
    }
    return g1 == g2 ? -1 : static_cast<int>(g1);
}

// One coordinate per point from the flags' short-vector and same-or-positive bits, as running
// sums kept in 32 bits of which each point stores its low 16. Returns the position after the
// last byte used.
const unsigned char* DecodeCoordinates(const unsigned char* p, const std::int16_t* flags,
                                       std::size_t count, int shortBit, int sameBit,
                                       std::int16_t* out)
{
    std::int32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const bool isShort = ((flags[i] >> shortBit) & 1) != 0;
        const bool isSame = ((flags[i] >> sameBit) & 1) != 0;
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
    const int contours = S16(data);
    if (contours > 0) {
        return ReadSimple(data, contours);
    }
    if (contours < 0) {
        return ReadComposite(font, data + 10, depth);
    }
    return true;
}

bool GlyphOutline::ReadSimple(const unsigned char* data, int contours)
{
    const unsigned char* endPoints = data + 10;
    const int instructions = U16(data + 10 + contours * 2);
    const unsigned char* p = data + 10 + contours * 2 + 2 + instructions;
    const int n = 1 + U16(endPoints + contours * 2 - 2);
    const auto count = static_cast<std::size_t>(n);
    // Never shrunk, so that a glyph after a larger one writes into memory already there.
    if (pointData.size() < 3 * count) {
        pointData.resize(3 * count);
    }
    std::int16_t* const flags = pointData.data();
    std::int16_t* const xs = flags + count;
    std::int16_t* const ys = xs + count;
    // At most one vertex per point and two more per contour, as stb_truetype allocates.
    const std::size_t room = used + count + 2 * static_cast<std::size_t>(contours);
    if (vertices.size() < room) {
        vertices.resize(room);
    }

    std::uint8_t flag = 0;
    std::uint8_t repeat = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (repeat == 0) {
            flag = *p++;
            if ((flag & 8) != 0) {
                repeat = *p++;
            }
        } else {
            --repeat;
        }
        flags[i] = static_cast<std::int16_t>(flag);
    }
    p = DecodeCoordinates(p, flags, count, 1, 4, xs);
    DecodeCoordinates(p, flags, count, 2, 5, ys);

    // stbtt__close_shape: back to the contour's start, through the pending control point.
    const auto close = [this](bool wasOff, bool startOff, std::int32_t sx, std::int32_t sy,
                              std::int32_t scx, std::int32_t scy, std::int32_t cx,
                              std::int32_t cy) {
        if (startOff) {
            if (wasOff) {
                Push(STBTT_vcurve, (cx + scx) >> 1, (cy + scy) >> 1, cx, cy);
            }
            Push(STBTT_vcurve, sx, sy, scx, scy);
        } else if (wasOff) {
            Push(STBTT_vcurve, sx, sy, cx, cy);
        } else {
            Push(STBTT_vline, sx, sy, 0, 0);
        }
    };
    std::int32_t sx = 0;
    std::int32_t sy = 0;
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    std::int32_t scx = 0;
    std::int32_t scy = 0;
    bool wasOff = false;
    bool startOff = false;
    int nextMove = 0;
    int contour = 0;
    for (int i = 0; i < n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const std::int32_t px = xs[at];
        const std::int32_t py = ys[at];
        if (nextMove == i) {
            if (i != 0) {
                close(wasOff, startOff, sx, sy, scx, scy, cx, cy);
            }
            startOff = (flags[at] & 1) == 0;
            if (startOff) {
                // A contour that starts off the curve starts at its next point, or halfway
                // there; stb_truetype reads that point even past the last one.
                if (i + 1 >= n) {
                    return false;
                }
                scx = px;
                scy = py;
                if ((flags[at + 1] & 1) == 0) {
                    sx = (px + std::int32_t{xs[at + 1]}) >> 1;
                    sy = (py + std::int32_t{ys[at + 1]}) >> 1;
                } else {
                    sx = xs[at + 1];
                    sy = ys[at + 1];
                    ++i;
                }
            } else {
                sx = px;
                sy = py;
            }
            Push(STBTT_vmove, sx, sy, 0, 0);
            wasOff = false;
            if (contour >= contours) {
                return false;
            }
            nextMove = 1 + U16(endPoints + contour * 2);
            ++contour;
        } else if ((flags[at] & 1) == 0) {
            // Two control points in a row imply an on-curve point halfway between them.
            if (wasOff) {
                Push(STBTT_vcurve, (cx + px) >> 1, (cy + py) >> 1, cx, cy);
            }
            cx = px;
            cy = py;
            wasOff = true;
        } else {
            if (wasOff) {
                Push(STBTT_vcurve, px, py, cx, cy);
            } else {
                Push(STBTT_vline, px, py, 0, 0);
            }
            wasOff = false;
        }
    }
    close(wasOff, startOff, sx, sy, scx, scy, cx, cy);
    return true;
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
        if ((partFlags & 2) == 0) {
            return false;
        }
        float mtx[6] = {1, 0, 0, 1, 0, 0};
        if ((partFlags & 1) != 0) {
            mtx[4] = S16(p);
            mtx[5] = S16(p + 2);
            p += 4;
        } else {
            mtx[4] = static_cast<signed char>(p[0]);
            mtx[5] = static_cast<signed char>(p[1]);
            p += 2;
        }
        const auto f2dot14 = [](const unsigned char* at) {
            return static_cast<float>(S16(at)) / 16384.0f;
        };
        if ((partFlags & (1 << 3)) != 0) {
            mtx[0] = mtx[3] = f2dot14(p);
            p += 2;
            mtx[1] = mtx[2] = 0;
        } else if ((partFlags & (1 << 6)) != 0) {
            mtx[0] = f2dot14(p);
            mtx[1] = mtx[2] = 0;
            mtx[3] = f2dot14(p + 2);
            p += 4;
        } else if ((partFlags & (1 << 7)) != 0) {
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
        more = (partFlags & (1 << 5)) != 0;
    }
    return true;
}

} // namespace pinewhistle
