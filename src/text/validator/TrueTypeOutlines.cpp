// TrueType outlines: retraces stbtt__GetGlyfOffset, stbtt_GetGlyphBox and stbtt__GetGlyphShapeTT
// (stb_truetype 1.26), simple glyphs and composites, each glyph decoded once.
#include "text/validator/TrueTypeOutlines.h"

#include "text/TrueTypeFormat.h"
#include "text/validator/Limits.h"

#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace pinewhistle::validator {

namespace {

using namespace truetype;

// Decides whether a list of glyph outlines can be built inside the file and within the limits, by
// decoding them as stb_truetype would and recording what each costs. Check locates a glyph's bytes
// through loca and hands them to Simple or Composite; Composite calls Check again for each part
// and folds the part's box and counts into its own. The whole recursion shares the results of
// passed glyphs and the set of glyphs in progress. A refusal travels up as nullopt and ends the
// run.
struct TrueTypeOutlines {
    TrueTypeTables tables;
    // Holds passed glyphs only: a refusal stops the whole run, so it needs no entry.
    std::unordered_map<int, Outline> checked;
    std::unordered_set<int> open;

    // A glyph shared by several composites is decoded once, but its stored counts are added at
    // every use, so the limits still see the full cost.
    std::optional<Outline> Check(int glyph)
    {
        if (const auto known = checked.find(glyph); known != checked.end()) {
            return known->second;
        }
        // A glyph reached again while its own parts are being read is a cycle; stb_truetype
        // would recurse until the stack runs out.
        if (open.count(glyph) != 0 || open.size() > static_cast<std::size_t>(kMaxCompositeDepth)) {
            return std::nullopt;
        }
        ByteRange& loca = tables.loca;
        const auto index = static_cast<std::uint64_t>(glyph);
        // A glyph runs from its own loca entry to the next one. Short entries hold half the
        // offset: 50 means byte 100.
        const std::uint64_t start = tables.locaFormat == kLocaShort
                                        ? std::uint64_t{loca.U16(index * 2)} * 2
                                        : loca.U32(index * 4);
        const std::uint64_t end = tables.locaFormat == kLocaShort
                                      ? std::uint64_t{loca.U16(index * 2 + 2)} * 2
                                      : loca.U32(index * 4 + 4);
        // Has to come before the subtraction below, where a start beyond the end would wrap to a
        // huge unsigned size.
        if (loca.failed || start > end || end > tables.glyf.size) {
            return std::nullopt;
        }
        if (start == end) {
            return checked[glyph] = Outline{};
        }
        // Covers this glyph's bytes alone, so a read that strays into the next glyph fails even
        // though it is still inside glyf.
        ByteRange data{tables.glyf.bytes, tables.glyf.begin + start, end - start, false};
        const std::int16_t contours = data.S16(kGlyphNumberOfContours);
        // The header box becomes the glyph's bitmap box.
        for (std::uint64_t field = kGlyphXMin; field <= kGlyphYMax; field += 2) {
            if (!Within(data.S16(field), tables.limit)) {
                return std::nullopt;
            }
        }
        // Failed reads yield 0, which would otherwise pass for a glyph with no contours and a box
        // at the origin.
        if (data.failed) {
            return std::nullopt;
        }
        open.insert(glyph);
        std::optional<Outline> outline = contours > 0   ? Simple(data, contours)
                                         : contours < 0 ? Composite(data)
                                                        : Outline{};
        open.erase(glyph);
        // Depth is tested again because a stored part never reaches the test on open. With 6
        // glyphs open, a stored part of depth 5 is returned at once, and the outermost glyph would
        // end up at depth 11.
        if (!outline || outline->vertices > kMaxGlyphVertices ||
            outline->parts > kMaxCompositeParts || outline->depth > kMaxCompositeDepth) {
            return std::nullopt;
        }
        return checked[glyph] = *outline;
    }

    // Flags, then x and y deltas, decoded exactly as stbtt__GetGlyphShapeTT does.
    std::optional<Outline> Simple(ByteRange& data, int contours) const
    {
        const auto contourCount = static_cast<std::uint64_t>(contours);
        const std::uint64_t endPoints = kGlyphHeaderSize;
        const std::uint64_t instructions = data.U16(endPoints + contourCount * 2);
        std::uint64_t at = endPoints + contourCount * 2 + 2 + instructions;
        // The last end point is the index of the last point: end points 3 and 7 give 8 points.
        // Being 16 bits wide, it keeps the arrays below to 65536 entries whatever the file holds.
        const int points = 1 + data.U16(endPoints + contourCount * 2 - 2);
        const auto pointCount = static_cast<std::size_t>(points);

        std::vector<std::uint8_t> flags(pointCount);
        std::uint8_t flag = 0;
        std::uint8_t repeat = 0;
        // A repeat count gives the further points that share the flag: 3 covers 4 points in all.
        // Past the end of the data the reads yield 0 and the loop still stops at pointCount; the
        // failure is caught after the coordinates.
        for (std::size_t i = 0; i < pointCount; ++i) {
            if (repeat == 0) {
                flag = data.U8(at++);
                if ((flag & kRepeatFlag) != 0) {
                    repeat = data.U8(at++);
                }
            } else {
                --repeat;
            }
            flags[i] = flag;
        }
        Outline outline;
        std::vector<std::int16_t> xs(pointCount);
        std::vector<std::int16_t> ys(pointCount);
        // Both calls advance the same position: the y deltas begin where the x deltas stop, so the
        // order matters.
        DecodeCoordinates(data, at, flags, kXShortVector, kXIsSameOrPositiveShortVector, xs);
        DecodeCoordinates(data, at, flags, kYShortVector, kYIsSameOrPositiveShortVector, ys);
        if (data.failed) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < pointCount; ++i) {
            if (!Within(xs[i], tables.limit) || !Within(ys[i], tables.limit)) {
                return std::nullopt;
            }
            outline.Include(xs[i], ys[i]);
        }
        if (!ContoursStayInside(data, contours, flags)) {
            return std::nullopt;
        }
        // The number of vertices stb_truetype allocates, not the exact count used: 8 points in 2
        // contours count as 12.
        outline.vertices = static_cast<std::uint64_t>(points) + 2 * contourCount;
        return outline;
    }

    // The same flag has two meanings. With the short bit it is the sign of a one-byte delta, so a
    // byte of 20 adds or subtracts 20; without it, it says the coordinate is unchanged and takes
    // no bytes.
    static void DecodeCoordinates(ByteRange& data, std::uint64_t& at,
                                  const std::vector<std::uint8_t>& flags, std::uint8_t shortFlag,
                                  std::uint8_t sameFlag, std::vector<std::int16_t>& out)
    {
        // Wide enough for any glyph: at most 65536 deltas, none beyond 32768 in size, sum to no
        // less than the lowest int32.
        std::int32_t value = 0;
        for (std::size_t i = 0; i < flags.size(); ++i) {
            if ((flags[i] & shortFlag) != 0) {
                const std::int32_t delta = data.U8(at++);
                value += (flags[i] & sameFlag) != 0 ? delta : -delta;
            } else if ((flags[i] & sameFlag) == 0) {
                value += data.S16(at);
                at += 2;
            }
            // Wraps to 16 bits, so a sum of 40000 becomes -25536, and the caller's limit test sees
            // the wrapped value.
            out[i] = static_cast<std::int16_t>(value);
        }
    }

    // Replays the contour walk: a contour that starts off-curve on the glyph's last point makes
    // stb_truetype read one vertex past its buffer.
    static bool ContoursStayInside(ByteRange& data, int contours,
                                   const std::vector<std::uint8_t>& flags)
    {
        const std::size_t points = flags.size();
        std::size_t nextMove = 0;
        int contour = 0;
        for (std::size_t i = 0; i < points; ++i) {
            // Only points that start a contour matter: with end points 3 and 7, these are 0 and 4.
            // When an end point lies before the current point, i never meets nextMove again and no
            // further contour starts.
            if (i != nextMove) {
                continue;
            }
            if ((flags[i] & kOnCurvePoint) == 0) {
                if (i + 1 >= points) {
                    return false;
                }
                // An on-curve second point serves as the contour's start and is used up, so the
                // walk steps over it.
                if ((flags[i + 1] & kOnCurvePoint) != 0) {
                    ++i;
                }
            }
            if (contour >= contours) {
                return false;
            }
            nextMove =
                1 +
                std::size_t{data.U16(kGlyphHeaderSize + static_cast<std::uint64_t>(contour) * 2)};
            ++contour;
        }
        return !data.failed;
    }

    // Component records as stbtt__GetGlyphShapeTT reads them; each part's points go through its
    // float transform into int16, which must not overflow.
    std::optional<Outline> Composite(ByteRange& data)
    {
        Outline outline;
        std::uint64_t at = kGlyphHeaderSize;
        bool more = true;
        while (more) {
            // Each record moves at least six bytes on and a read past the end fails the range, so
            // records that keep announcing another still come to an end.
            const std::uint16_t flags = data.U16(at);
            const std::uint16_t part = data.U16(at + 2);
            at += 4;
            // Point matching instead of offsets: stb_truetype asserts.
            if ((flags & kArgsAreXyValues) == 0) {
                return std::nullopt;
            }
            double dx = 0;
            double dy = 0;
            if ((flags & kArgsAreWords) != 0) {
                dx = data.S16(at);
                dy = data.S16(at + 2);
                at += 4;
            } else {
                dx = data.S8(at);
                dy = data.S8(at + 1);
                at += 2;
            }
            std::array<float, 4> m{1, 0, 0, 1};
            const auto f2dot14 = [&data](std::uint64_t offset) {
                return F2Dot14(data.S16(offset));
            };
            // The first flag set in this order wins; with none, the matrix stays the identity. The
            // values have 14 fraction bits, so 8192 is 0.5.
            if ((flags & kWeHaveAScale) != 0) {
                m[0] = m[3] = f2dot14(at);
                at += 2;
            } else if ((flags & kWeHaveAnXAndYScale) != 0) {
                m[0] = f2dot14(at);
                m[3] = f2dot14(at + 2);
                at += 4;
            } else if ((flags & kWeHaveATwoByTwo) != 0) {
                m[0] = f2dot14(at);
                m[1] = f2dot14(at + 2);
                m[2] = f2dot14(at + 4);
                m[3] = f2dot14(at + 6);
                at += 8;
            }
            if (data.failed || part >= tables.numGlyphs) {
                return std::nullopt;
            }
            const std::optional<Outline> component = Check(part);
            if (!component || !Transform(*component, m, dx, dy, outline)) {
                return std::nullopt;
            }
            // An outline counts itself as one part, so a composite of two simple glyphs has 3
            // parts and depth 1.
            outline.vertices += component->vertices;
            outline.parts += component->parts;
            outline.depth = std::max(outline.depth, component->depth + 1);
            more = (flags & kMoreComponents) != 0;
        }
        return outline;
    }

    // Bounds the transformed coordinates over the corners of the part's box (the transform is
    // linear) and adds them to the composite's box.
    bool Transform(const Outline& part, const std::array<float, 4>& m, double dx, double dy,
                   Outline& into) const
    {
        // Nothing to place, so the box stays as it is; the caller still counts the part and its
        // nesting.
        if (part.vertices == 0) {
            return true;
        }
        // The length of each matrix row multiplies the whole sum, offset included: with a uniform
        // scale of 0.5, x = 100 and dx = 10 give 0.5 * (50 + 10) = 30.
        const double scaleX = std::sqrt(double{m[0]} * m[0] + double{m[1]} * m[1]);
        const double scaleY = std::sqrt(double{m[2]} * m[2] + double{m[3]} * m[3]);
        double lowX = INFINITY;
        double highX = -INFINITY;
        double lowY = INFINITY;
        double highY = -INFINITY;
        for (const int x : {part.minX, part.maxX}) {
            for (const int y : {part.minY, part.maxY}) {
                const double tx = scaleX * (double{m[0]} * x + double{m[2]} * y + dx);
                const double ty = scaleY * (double{m[1]} * x + double{m[3]} * y + dy);
                lowX = std::min(lowX, tx);
                highX = std::max(highX, tx);
                lowY = std::min(lowY, ty);
                highY = std::max(highY, ty);
            }
        }
        const double bound = std::min(static_cast<double>(tables.limit), kMaxTransformedCoordinate);
        if (!(lowX >= -bound && highX <= bound && lowY >= -bound && highY <= bound)) {
            return false;
        }
        // Rounding outwards keeps the box a true bound when this composite is a part of another:
        // -10.4 to 10.6 becomes -11 to 11. The test above keeps the casts within int.
        into.Include(static_cast<int>(std::floor(lowX)), static_cast<int>(std::floor(lowY)));
        into.Include(static_cast<int>(std::ceil(highX)), static_cast<int>(std::ceil(highY)));
        return true;
    }
};

} // namespace

bool TrueTypeGlyphsAreSafe(const TrueTypeTables& tables, std::span<const int> glyphs)
{
    // One instance serves the whole list, so stored outlines carry over from glyph to glyph. It
    // works on its own copy of the tables, which keeps failed marks away from the caller's.
    TrueTypeOutlines outlines{tables, {}, {}};
    return std::all_of(glyphs.begin(), glyphs.end(),
                       [&outlines](int glyph) { return outlines.Check(glyph).has_value(); });
}

} // namespace pinewhistle::validator
