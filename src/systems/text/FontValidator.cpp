// FontValidator: checked reads over the file that retrace stb_truetype's own steps (table search,
// cmap search, glyph outline decoding, the CFF index walk and the Type 2 charstring interpreter)
// with the same arithmetic, so that whatever passes here stb_truetype reads inside the bytes.
#include "systems/text/FontValidator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace pinewhistle {

namespace {

using Bytes = std::vector<unsigned char>;

// IsSafe looks up the code points from 0 up to this count and decodes the glyphs they map to.
constexpr int kCodePoints = 256;
// stb_truetype adds offsets in int; below this size every such sum still fits.
constexpr std::uint64_t kMaxFileSize = std::uint64_t{1} << 30;
// Composite parts are transformed in float and stored as int16; a unit of room keeps rounding
// away from the edge.
constexpr double kMaxTransformedCoordinate = 32766.0;
// Upper bound for CFF coordinates, which stb_truetype stores in 16-bit vertex fields.
constexpr int kMaxCharstringCoordinate = 32767;

// Packs four letters big-endian, the way U32 reads a tag from the file, so the two compare
// directly: "OTTO" becomes 0x4F54544F. The array of 5 is four characters and the terminator, which
// is why the CFF tag is written with a trailing space. The unsigned char casts keep a negative
// char from spreading its sign over the upper bits.
constexpr std::uint32_t Tag(const char (&text)[5])
{
    return std::uint32_t{static_cast<unsigned char>(text[0])} << 24 |
           std::uint32_t{static_cast<unsigned char>(text[1])} << 16 |
           std::uint32_t{static_cast<unsigned char>(text[2])} << 8 |
           std::uint32_t{static_cast<unsigned char>(text[3])};
}

// A byte range of the file. A read past its end yields 0 and marks the window failed, so a
// sequence of reads can be checked once at its end.
struct Window {
    // Borrowed: the vector must outlive every window made from it.
    const Bytes* bytes = nullptr;
    std::uint64_t begin = 0;
    std::uint64_t size = 0;
    // Sticky, since no read clears it. It belongs to this copy of the window: a function taking a
    // Window by value has to test its own copy, while one taking a reference leaves the failure
    // with the caller.
    bool failed = false;

    // Subtracts instead of adding, so that a huge offset or length cannot wrap round and pass.
    // With size 10, offset 8 and length 3, the test is 3 <= 2 and fails.
    bool Has(std::uint64_t offset, std::uint64_t length) const
    {
        return offset <= size && length <= size - offset;
    }

    // The part from offset to the end, or an empty failed window when offset lies beyond it.
    Window From(std::uint64_t offset) const
    {
        // An offset equal to the size gives an empty window that has not failed yet; the first
        // read from it does fail.
        if (offset > size) {
            return Window{bytes, begin, 0, true};
        }
        return Window{bytes, begin + offset, size - offset, false};
    }

    // Reads big-endian: the bytes 0x12 0x34 give 0x1234. The result holds 32 bits, so length must
    // not exceed 4.
    std::uint32_t Read(std::uint64_t offset, std::uint64_t length)
    {
        if (!Has(offset, length)) {
            failed = true;
            return 0;
        }
        std::uint32_t value = 0;
        for (std::uint64_t i = 0; i < length; ++i) {
            value = value << 8 | (*bytes)[begin + offset + i];
        }
        return value;
    }
    std::uint8_t U8(std::uint64_t offset) { return static_cast<std::uint8_t>(Read(offset, 1)); }
    // The signed readers reinterpret the same bits, so 0xFFFE read through S16 is -2. After a
    // failed read they yield 0 like the others.
    std::int8_t S8(std::uint64_t offset) { return static_cast<std::int8_t>(U8(offset)); }
    std::uint16_t U16(std::uint64_t offset) { return static_cast<std::uint16_t>(Read(offset, 2)); }
    std::int16_t S16(std::uint64_t offset) { return static_cast<std::int16_t>(U16(offset)); }
    std::uint32_t U32(std::uint64_t offset) { return Read(offset, 4); }
};

struct TableRecord {
    std::uint32_t tag = 0;
    // The file stores 32 bits; holding 64 lets later sums of offsets stay exact.
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

// Every record of the directory, each table wholly inside the file.
std::optional<std::vector<TableRecord>> ReadDirectory(Window file)
{
    const std::uint16_t numTables = file.U16(4);
    // The directory is a 12-byte header and 16 bytes per table: 10 tables need 172 bytes. This is
    // tested before the loop, so the reads of records below stay inside the file.
    if (file.failed || !file.Has(12, std::uint64_t{16} * numTables)) {
        return std::nullopt;
    }
    std::vector<TableRecord> records(numTables);
    for (std::uint64_t i = 0; i < numTables; ++i) {
        TableRecord& record = records[i];
        record.tag = file.U32(12 + 16 * i);
        // The four bytes between the tag and the offset are a checksum, which is not compared.
        record.offset = file.U32(12 + 16 * i + 8);
        record.length = file.U32(12 + 16 * i + 12);
        if (!file.Has(record.offset, record.length)) {
            return std::nullopt;
        }
    }
    return records;
}

// The table stb_truetype would use for a tag: the first record that names it. An offset of 0
// is how stb_truetype says "absent".
std::optional<Window> FindTable(const Window& file, const std::vector<TableRecord>& directory,
                                std::uint32_t tag)
{
    const auto record = std::find_if(directory.begin(), directory.end(),
                                     [tag](const TableRecord& r) { return r.tag == tag; });
    if (record == directory.end() || record->offset == 0) {
        return std::nullopt;
    }
    // The window ends with the table and not with the file, so a read that runs on into the next
    // table counts as failed.
    return Window{file.bytes, record->offset, record->length, false};
}

// stbtt_FindGlyphIndex on one cmap subtable, read through the window.
std::optional<int> LookUpGlyph(Window& subtable, int codePoint)
{
    // Returns 0 for a code point without a glyph and nullopt for a layout that is refused. A read
    // outside the subtable still returns some value, so the caller must test subtable.failed
    // before it uses the result.
    const std::uint16_t format = subtable.U16(0);
    if (format == 0) {
        // The length field counts the 6 header bytes: 262 means one glyph byte for each of 256
        // code points.
        const int bytes = subtable.U16(2);
        return codePoint < bytes - 6 ? subtable.U8(6 + static_cast<std::uint64_t>(codePoint)) : 0;
    }
    if (format == 6) {
        const std::uint32_t first = subtable.U16(6);
        const std::uint32_t count = subtable.U16(8);
        const auto code = static_cast<std::uint32_t>(codePoint);
        // The first comparison keeps code - first from wrapping below zero.
        if (code >= first && code < first + count) {
            return subtable.U16(10 + std::uint64_t{code - first} * 2);
        }
        return 0;
    }
    if (format == 4) {
        // Format 4 holds parallel arrays of segCount 16-bit entries: ends, two bytes of padding,
        // starts, deltas, range offsets. With 2 segments they begin at 14, 20, 24 and 28. The
        // counts in the header are stored doubled, hence the shifts.
        const std::uint64_t segCount = subtable.U16(6) >> 1;
        std::uint64_t searchRange = subtable.U16(8) >> 1;
        std::uint16_t entrySelector = subtable.U16(10);
        const std::uint64_t rangeShift = subtable.U16(12) >> 1;
        // A binary search over at most 32767 segments needs no more halvings than this.
        if (entrySelector > 16) {
            return std::nullopt;
        }
        const std::uint64_t endCount = 14;
        std::uint64_t search = endCount;
        // The halving search covers a power of two of segments; when the code point reaches the
        // end value found at rangeShift, the search starts from there instead, so the remaining
        // segments are covered too.
        if (codePoint >= subtable.U16(search + rangeShift * 2)) {
            search += rangeShift * 2;
        }
        // One entry back, so that the loop can keep search just before the first segment whose end
        // is not below the code point. The += 2 after the loop steps onto that segment.
        search -= 2;
        while (entrySelector != 0) {
            searchRange >>= 1;
            const std::uint16_t end = subtable.U16(search + searchRange * 2);
            if (codePoint > end) {
                search += searchRange * 2;
            }
            --entrySelector;
        }
        search += 2;
        // Narrowed to 16 bits as stb_truetype narrows it, so both pick the same segment even when
        // the header's counts are inconsistent.
        const std::uint64_t item = static_cast<std::uint16_t>((search - endCount) >> 1);
        const std::uint16_t start = subtable.U16(14 + segCount * 2 + 2 + 2 * item);
        const std::uint16_t last = subtable.U16(endCount + 2 * item);
        if (codePoint < start || codePoint > last) {
            return 0;
        }
        const std::uint16_t offset = subtable.U16(14 + segCount * 6 + 2 + 2 * item);
        // Without a range offset the glyph is the code point plus the delta, modulo 65536: code
        // point 65 with delta -29 gives glyph 36.
        if (offset == 0) {
            const int delta = subtable.S16(14 + segCount * 4 + 2 + 2 * item);
            return static_cast<std::uint16_t>(codePoint + delta);
        }
        // A range offset counts from its own slot in the array, so the slot's position is added to
        // it, along with two bytes for each code point past the segment's start.
        return subtable.U16(offset + static_cast<std::uint64_t>(codePoint - start) * 2 + 14 +
                            segCount * 6 + 2 + 2 * item);
    }
    if (format == 12 || format == 13) {
        const std::uint32_t groups = subtable.U32(12);
        // stb_truetype multiplies group indices in int: all of them must lie inside the file.
        if (!subtable.Has(16, std::uint64_t{groups} * 12)) {
            return std::nullopt;
        }
        // Searches the half-open range from low to high. The range shrinks at each step, so the
        // loop ends even when the groups are not sorted.
        std::int64_t low = 0;
        std::int64_t high = groups;
        const auto code = static_cast<std::uint32_t>(codePoint);
        while (low < high) {
            const std::int64_t mid = low + ((high - low) >> 1);
            const std::uint64_t group = 16 + static_cast<std::uint64_t>(mid) * 12;
            const std::uint32_t startChar = subtable.U32(group);
            const std::uint32_t endChar = subtable.U32(group + 4);
            if (code < startChar) {
                high = mid;
            } else if (code > endChar) {
                low = mid + 1;
            } else {
                const std::uint32_t startGlyph = subtable.U32(group + 8);
                // Format 12 counts up through the group and format 13 gives one glyph to the whole
                // group. For a group 32-126 with start glyph 3, code point 65 maps to 36 in format
                // 12 and to 3 in format 13. A value too large for int turns negative here and
                // MapCodePoints refuses it.
                return static_cast<int>(format == 12 ? startGlyph + code - startChar : startGlyph);
            }
        }
        return 0;
    }
    // stb_truetype asserts on every other format.
    return std::nullopt;
}

// The glyph of each code point 0-255 through the subtable stbtt_InitFont selects: the last
// Unicode or Microsoft Unicode encoding record.
std::optional<std::array<int, kCodePoints>> MapCodePoints(Window cmap, int numGlyphs)
{
    const std::uint16_t numTables = cmap.U16(2);
    if (cmap.failed || !cmap.Has(4, std::uint64_t{8} * numTables)) {
        return std::nullopt;
    }
    std::optional<std::uint32_t> selected;
    for (std::uint64_t i = 0; i < numTables; ++i) {
        const std::uint16_t platform = cmap.U16(4 + 8 * i);
        const std::uint16_t encoding = cmap.U16(4 + 8 * i + 2);
        if ((platform == 3 && (encoding == 1 || encoding == 10)) || platform == 0) {
            // No break: a later matching record replaces an earlier one. The offset counts from
            // the start of the cmap table.
            selected = cmap.U32(4 + 8 * i + 4);
        }
    }
    if (!selected) {
        return std::nullopt;
    }
    // An offset beyond the table gives a window that has already failed, which the first pass of
    // the loop refuses.
    Window subtable = cmap.From(*selected);
    std::array<int, kCodePoints> glyphs{};
    for (int codePoint = 0; codePoint < kCodePoints; ++codePoint) {
        const std::optional<int> glyph = LookUpGlyph(subtable, codePoint);
        // The index must lie below numGlyphs, because the outline checks use it to address loca or
        // the charstring index. An unmapped code point gives glyph 0, which has to pass like the
        // rest.
        if (!glyph || subtable.failed || *glyph < 0 || *glyph >= numGlyphs) {
            return std::nullopt;
        }
        glyphs[static_cast<std::size_t>(codePoint)] = *glyph;
    }
    return glyphs;
}

// What one glyph's outline costs and where its points lie, as stb_truetype builds it.
struct Outline {
    // Every vertex and control coordinate, and 0, which unused control fields hold.
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    // For a composite this is the sum over its parts, with a part used twice counted twice.
    std::uint64_t vertices = 0;
    // Counts the glyph itself as well: a composite of two simple glyphs has 3.
    std::uint64_t parts = 1;
    // 0 for a simple glyph, and one more than the deepest part for a composite.
    int depth = 0;

    // Only widens the box. As the box starts out as zeros, a glyf outline's box always contains
    // the origin.
    void Include(int x, int y)
    {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
};

// Callers pass values that come from 16-bit fields, so std::abs never meets INT_MIN. A negative
// limit refuses everything.
bool Within(int value, int limit)
{
    return std::abs(value) <= limit;
}

// The glyf outlines that stbtt_GetGlyphShape and stbtt_GetGlyphBox decode, per glyph and once.
struct TrueTypeOutlines {
    Window glyf;
    Window loca;
    int locaFormat = 0;
    int numGlyphs = 0;
    // The largest absolute coordinate allowed, in font units, derived from the font's height in
    // CheckMetrics.
    int limit = 0;
    // Holds only glyphs that passed. A refusal need not be remembered: it passes up through every
    // enclosing composite and ends the whole check.
    std::unordered_map<int, Outline> checked;
    // The glyphs on the path from the outermost composite down to the one being decoded, so its
    // size is also the current nesting depth.
    std::unordered_set<int> open;

    std::optional<Outline> Check(int glyph)
    {
        if (const auto known = checked.find(glyph); known != checked.end()) {
            return known->second;
        }
        // A glyph reached again while its own parts are being read is a cycle; stb_truetype
        // would recurse until the stack runs out.
        if (open.count(glyph) != 0 ||
            open.size() > static_cast<std::size_t>(FontValidator::kMaxCompositeDepth)) {
            return std::nullopt;
        }
        const auto index = static_cast<std::uint64_t>(glyph);
        // The short loca format stores half the offset: a stored 100 means byte 200. A glyph ends
        // where the next entry begins, so loca needs one entry more than there are glyphs.
        const std::uint64_t start =
            locaFormat == 0 ? std::uint64_t{loca.U16(index * 2)} * 2 : loca.U32(index * 4);
        const std::uint64_t end =
            locaFormat == 0 ? std::uint64_t{loca.U16(index * 2 + 2)} * 2 : loca.U32(index * 4 + 4);
        if (loca.failed || start > end || end > glyf.size) {
            return std::nullopt;
        }
        // Equal offsets are the ordinary form of a glyph without an outline, such as a space, and
        // it passes with no vertices. It must be handled before the header is read, since there
        // are no bytes to read.
        if (start == end) {
            return checked[glyph] = Outline{};
        }
        // Cut to the glyph's own range, so data that runs over into the next glyph is refused.
        Window data{glyf.bytes, glyf.begin + start, end - start, false};
        const std::int16_t contours = data.S16(0);
        // The header box becomes the glyph's bitmap box.
        for (std::uint64_t field = 2; field <= 8; field += 2) {
            if (!Within(data.S16(field), limit)) {
                return std::nullopt;
            }
        }
        if (data.failed) {
            return std::nullopt;
        }
        // Inserted before decoding, because Composite calls Check again for each part and a cycle
        // is recognised by finding its glyph here. It is erased after both outcomes, so the same
        // part may appear again elsewhere in the font.
        open.insert(glyph);
        std::optional<Outline> outline = contours > 0   ? Simple(data, contours)
                                         : contours < 0 ? Composite(data)
                                                        : Outline{};
        open.erase(glyph);
        // This check decodes a shared part once, but stb_truetype decodes it again at each use.
        // The totals therefore stand for its real work: composites that each use the previous one
        // twice double the count at every level and soon exceed the limit.
        if (!outline || outline->vertices > FontValidator::kMaxGlyphVertices ||
            outline->parts > FontValidator::kMaxCompositeParts ||
            outline->depth > FontValidator::kMaxCompositeDepth) {
            return std::nullopt;
        }
        return checked[glyph] = *outline;
    }

    // Flags, then x and y deltas, decoded exactly as stbtt__GetGlyphShapeTT does.
    std::optional<Outline> Simple(Window& data, int contours) const
    {
        // After the 10-byte header come the last point index of each contour, the instruction
        // length, the instructions, the flags, all x deltas and then all y deltas. With 2 contours
        // the instruction length is at 14 and the instructions start at 16.
        const auto contourCount = static_cast<std::uint64_t>(contours);
        const std::uint64_t endPoints = 10;
        const std::uint64_t instructions = data.U16(endPoints + contourCount * 2);
        std::uint64_t at = endPoints + contourCount * 2 + 2 + instructions;
        // The last contour's end index is the highest point index, so the count is one more, at
        // most 65536.
        const int points = 1 + data.U16(endPoints + contourCount * 2 - 2);
        const auto pointCount = static_cast<std::size_t>(points);

        std::vector<std::uint8_t> flags(pointCount);
        std::uint8_t flag = 0;
        std::uint8_t repeat = 0;
        for (std::size_t i = 0; i < pointCount; ++i) {
            if (repeat == 0) {
                flag = data.U8(at++);
                // Bit 3 says that a byte follows with the number of further points sharing this
                // flag: a repeat of 3 describes 4 points in all.
                if ((flag & 8) != 0) {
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
        // The order matters: at is passed by reference, and the y deltas begin where the x deltas
        // stop.
        DecodeCoordinates(data, at, flags, 2, 16, xs);
        DecodeCoordinates(data, at, flags, 4, 32, ys);
        if (data.failed) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < pointCount; ++i) {
            if (!Within(xs[i], limit) || !Within(ys[i], limit)) {
                return std::nullopt;
            }
            outline.Include(xs[i], ys[i]);
        }
        if (!ContoursStayInside(data, contours, flags)) {
            return std::nullopt;
        }
        // The loose bound stb_truetype uses to size its vertex buffer, with two extra vertices per
        // contour, and not the exact number drawn.
        outline.vertices = static_cast<std::uint64_t>(points) + 2 * contourCount;
        return outline;
    }

    // The short bit means a one-byte distance whose sign comes from the same bit, set for
    // positive. Without the short bit, a set same bit repeats the previous coordinate and a clear
    // one reads a signed 16-bit delta. Short deltas of 5 with the same bit set and then 8 with it
    // clear give 5 and -3.
    static void DecodeCoordinates(Window& data, std::uint64_t& at,
                                  const std::vector<std::uint8_t>& flags, std::uint8_t shortFlag,
                                  std::uint8_t sameFlag, std::vector<std::int16_t>& out)
    {
        // At most 65536 deltas of 16 bits are added, so the sum fits 32 bits; only the stored copy
        // is narrowed.
        std::int32_t value = 0;
        for (std::size_t i = 0; i < flags.size(); ++i) {
            if ((flags[i] & shortFlag) != 0) {
                const std::int32_t delta = data.U8(at++);
                value += (flags[i] & sameFlag) != 0 ? delta : -delta;
            } else if ((flags[i] & sameFlag) == 0) {
                value += data.S16(at);
                at += 2;
            }
            out[i] = static_cast<std::int16_t>(value);
        }
    }

    // Replays the contour walk: a contour that starts off-curve on the glyph's last point makes
    // stb_truetype read one vertex past its buffer.
    static bool ContoursStayInside(Window& data, int contours,
                                   const std::vector<std::uint8_t>& flags)
    {
        const std::size_t points = flags.size();
        std::size_t nextMove = 0;
        int contour = 0;
        for (std::size_t i = 0; i < points; ++i) {
            // Only points that begin a contour matter here.
            if (i != nextMove) {
                continue;
            }
            // A contour starting off the curve makes stb_truetype look at the next point. When
            // that one is on the curve it becomes the start and is consumed, hence the extra ++i.
            if ((flags[i] & 1) == 0) {
                if (i + 1 >= points) {
                    return false;
                }
                if ((flags[i + 1] & 1) != 0) {
                    ++i;
                }
            }
            // End points out of order can produce more contour starts than there are contours, and
            // the next end point would then be read from the bytes behind the list.
            if (contour >= contours) {
                return false;
            }
            nextMove = 1 + std::size_t{data.U16(10 + static_cast<std::uint64_t>(contour) * 2)};
            ++contour;
        }
        return !data.failed;
    }

    // Component records as stbtt__GetGlyphShapeTT reads them; each part's points go through its
    // float transform into int16, which must not overflow.
    std::optional<Outline> Composite(Window& data)
    {
        Outline outline;
        std::uint64_t at = 10;
        bool more = true;
        // Each pass consumes at least 6 bytes, so a more bit that is never cleared runs off the
        // glyph's window, and the failed test below ends the loop.
        while (more) {
            const std::uint16_t flags = data.U16(at);
            const std::uint16_t part = data.U16(at + 2);
            at += 4;
            // Point matching instead of offsets: stb_truetype asserts.
            if ((flags & 2) == 0) {
                return std::nullopt;
            }
            double dx = 0;
            double dy = 0;
            // Bit 0 chooses between two 16-bit offsets and two signed bytes.
            if ((flags & 1) != 0) {
                dx = data.S16(at);
                dy = data.S16(at + 2);
                at += 4;
            } else {
                dx = data.S8(at);
                dy = data.S8(at + 1);
                at += 2;
            }
            std::array<float, 4> m{1, 0, 0, 1};
            // A signed fixed-point number with 14 fraction bits: 0x4000 is 1 and 0xC000 is -1, so
            // the values run from -2 to just under 2.
            const auto f2dot14 = [&data](std::uint64_t offset) {
                return static_cast<float>(data.S16(offset)) / 16384.0f;
            };
            // One scale for both axes, one for each axis, or a full 2x2 matrix, taking 2, 4 or 8
            // bytes. Only the first bit set in this order is honoured, and with none set the part
            // keeps the identity matrix.
            if ((flags & (1 << 3)) != 0) {
                m[0] = m[3] = f2dot14(at);
                at += 2;
            } else if ((flags & (1 << 6)) != 0) {
                m[0] = f2dot14(at);
                m[3] = f2dot14(at + 2);
                at += 4;
            } else if ((flags & (1 << 7)) != 0) {
                m[0] = f2dot14(at);
                m[1] = f2dot14(at + 2);
                m[2] = f2dot14(at + 4);
                m[3] = f2dot14(at + 6);
                at += 8;
            }
            // Tested before the recursion, so a part number that a failed read turned into 0 is
            // not followed.
            if (data.failed || part >= numGlyphs) {
                return std::nullopt;
            }
            const std::optional<Outline> component = Check(part);
            if (!component || !Transform(*component, m, dx, dy, outline)) {
                return std::nullopt;
            }
            outline.vertices += component->vertices;
            outline.parts += component->parts;
            outline.depth = std::max(outline.depth, component->depth + 1);
            more = (flags & (1 << 5)) != 0;
        }
        return outline;
    }

    // Bounds the transformed coordinates over the corners of the part's box (the transform is
    // linear) and adds them to the composite's box.
    bool Transform(const Outline& part, const std::array<float, 4>& m, double dx, double dy,
                   Outline& into) const
    {
        // A part without vertices has no points to transform, so its matrix and offset cannot push
        // anything out of range.
        if (part.vertices == 0) {
            return true;
        }
        // stb_truetype multiplies the transformed point by the length of the matrix row once more,
        // and the bound has to follow it. With a uniform scale of 0.5 and no offset, x = 100
        // becomes 0.5 * 50 = 25.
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
        const double bound = std::min(static_cast<double>(limit), kMaxTransformedCoordinate);
        if (!(lowX >= -bound && highX <= bound && lowY >= -bound && highY <= bound)) {
            return false;
        }
        // Rounded outwards, so the integer box still holds every transformed point when this
        // composite is itself a part of another.
        into.Include(static_cast<int>(std::floor(lowX)), static_cast<int>(std::floor(lowY)));
        into.Include(static_cast<int>(std::ceil(highX)), static_cast<int>(std::ceil(highY)));
        return true;
    }
};

// stb_truetype's stbtt__buf over the CFF table: the same cursor arithmetic, with its offset taken
// from the table's start.
struct CffBuf {
    // Counted from the start of the CFF table; cursor is relative to this offset. A default CffBuf
    // has size 0 and stands for "not present".
    std::uint64_t offset = 0;
    int size = 0;
    int cursor = 0;
};

// stb_truetype reads CFF data through a buffer it declares 512 MiB long. This replays those reads
// step by step with stb_truetype's own arithmetic, and fails where one would leave the table,
// overflow an int, trip an assertion or run without end.
struct CffReplay {
    Window table;
    int limit = 0;
    // Sticky for the whole font. The loops below test it, so that a replay stops soon after the
    // first bad step.
    bool failed = false;
    std::uint64_t operations = 0;

    // Larger than the data really is, so tests against a buffer's size do not reveal the end of
    // the table. Byte makes that comparison.
    static constexpr int kDeclaredSize = 512 * 1024 * 1024;

    CffBuf whole{0, kDeclaredSize, 0};
    CffBuf subrs;
    CffBuf gsubrs;
    CffBuf charstrings;
    // Filled only when the top dict names an array of font dicts. Otherwise fdSelect keeps size 0,
    // which tells RunCharstring to stay with the top dict's subroutines.
    CffBuf fontDicts;
    CffBuf fdSelect;

    // Returns 0 so that a caller can fail and leave in one statement.
    int Fail()
    {
        failed = true;
        return 0;
    }

    // Where the replay meets the table's real end: the other readers fetch their bytes through
    // here.
    std::uint8_t Byte(const CffBuf& b)
    {
        const std::uint64_t at = b.offset + static_cast<std::uint64_t>(b.cursor);
        if (at >= table.size) {
            Fail();
            return 0;
        }
        return (*table.bytes)[table.begin + at];
    }
    std::uint8_t Get8(CffBuf& b)
    {
        // Reading at the end of a buffer gives 0 without failing, as in stb_truetype. Only leaving
        // the table is a failure.
        if (b.cursor >= b.size) {
            return 0;
        }
        const std::uint8_t value = Byte(b);
        ++b.cursor;
        return value;
    }
    std::uint8_t Peek8(const CffBuf& b) { return b.cursor >= b.size ? 0 : Byte(b); }
    // stb_truetype asserts on a seek outside the buffer (and clamps it without assertions).
    void Seek(CffBuf& b, std::int64_t to)
    {
        if (to > b.size || to < 0) {
            Fail();
            // Putting the cursor at the end makes loops that run while cursor < size finish.
            b.cursor = b.size;
            return;
        }
        b.cursor = static_cast<int>(to);
    }
    void Skip(CffBuf& b, int by)
    {
        // Added in 64 bits, so a sum too large for int is noticed before it is made. A negative
        // step is allowed and is used to go back one byte.
        const std::int64_t to = std::int64_t{b.cursor} + by;
        if (to > INT32_MAX) {
            Fail();
            return;
        }
        Seek(b, to);
    }
    std::uint32_t Get(CffBuf& b, int n)
    {
        if (n < 1 || n > 4) {
            Fail();
            return 0;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < n; ++i) {
            value = value << 8 | Get8(b);
        }
        return value;
    }
    static CffBuf Range(const CffBuf& b, std::int64_t o, std::int64_t s)
    {
        // A range that does not fit becomes empty and is not a failure, as stb_truetype treats it.
        // The signs are tested first and the end by subtraction, so no sum can overflow.
        if (o < 0 || s < 0 || o > b.size || s > b.size - o) {
            return CffBuf{};
        }
        return CffBuf{b.offset + static_cast<std::uint64_t>(o), static_cast<int>(s), 0};
    }
    // A value that stb_truetype passes to an int parameter, wrapped as the conversion wraps it.
    static int AsInt(std::uint32_t value) { return static_cast<int>(value); }

    // Returns the whole index as a range and leaves the cursor behind it, so consecutive indexes
    // can be read one after another. An index with count 0 is just its two count bytes.
    CffBuf GetIndex(CffBuf& b)
    {
        const int start = b.cursor;
        const int count = static_cast<int>(Get(b, 2));
        if (count != 0) {
            const int offSize = Get8(b);
            if (offSize < 1 || offSize > 4) {
                Fail();
                return CffBuf{};
            }
            // Skipping count offsets leads to the last of the count + 1. Offsets count from 1, so
            // the data is that value less one byte long. For offsets 1, 4, 9 of one byte each, it
            // skips 2, reads 9 and skips 8, giving an index of 14 bytes.
            Skip(b, offSize * count);
            Skip(b, AsInt(Get(b, offSize) - 1));
        }
        return Range(b, start, b.cursor - start);
    }

    // The first byte selects the form. One byte holds -107 to 107, with 139 as zero; two bytes
    // extend that from 108 up and from -108 down, so 247 0 is 108 and 251 0 is -108. Negative
    // results come back wrapped to unsigned.
    std::uint32_t CffInt(CffBuf& b)
    {
        const int b0 = Get8(b);
        if (b0 >= 32 && b0 <= 246) {
            return static_cast<std::uint32_t>(b0 - 139);
        }
        if (b0 >= 247 && b0 <= 250) {
            return static_cast<std::uint32_t>((b0 - 247) * 256 + Get8(b) + 108);
        }
        if (b0 >= 251 && b0 <= 254) {
            return static_cast<std::uint32_t>(-(b0 - 251) * 256 - Get8(b) - 108);
        }
        if (b0 == 28) {
            // Not sign-extended here; RunCharstring narrows the value to int16 to recover the
            // sign.
            return Get(b, 2);
        }
        if (b0 == 29) {
            return Get(b, 4);
        }
        return static_cast<std::uint32_t>(Fail());
    }

    void SkipOperand(CffBuf& b)
    {
        // 30 starts a real number packed as half-bytes up to one that is 0xF. It is stepped over
        // and its value is never needed.
        if (Peek8(b) == 30) {
            Skip(b, 1);
            while (b.cursor < b.size && !failed) {
                const int v = Get8(b);
                if ((v & 0xF) == 0xF || (v >> 4) == 0xF) {
                    break;
                }
            }
        } else {
            CffInt(b);
        }
    }

    // In a dict the operands stand in front of their operator, so the scan remembers where each
    // run of operands began and returns that run once the operator matches. The first match wins,
    // and a missing key gives an empty range.
    CffBuf DictGet(CffBuf& b, int key)
    {
        Seek(b, 0);
        while (b.cursor < b.size && !failed) {
            const int start = b.cursor;
            while (Peek8(b) >= 28 && !failed) {
                SkipOperand(b);
            }
            const int end = b.cursor;
            int op = Get8(b);
            // Two-byte operators begin with 12 and are matched as 0x100 plus the second byte, so
            // 12 36 is found under 0x124.
            if (op == 12) {
                op = Get8(b) | 0x100;
            }
            if (op == key) {
                return Range(b, start, end - start);
            }
        }
        return Range(b, 0, 0);
    }

    // Entries without an operand keep what the caller put there, so the callers' initial values
    // serve as the defaults, such as charstring type 2 in Init.
    void DictGetInts(CffBuf& b, int key, std::uint32_t* out, int count)
    {
        CffBuf operands = DictGet(b, key);
        for (int i = 0; i < count && operands.cursor < operands.size && !failed; ++i) {
            out[i] = CffInt(operands);
        }
    }

    int IndexCount(CffBuf& b)
    {
        Seek(b, 0);
        return static_cast<int>(Get(b, 2));
    }

    // Works on a copy, so looking up an element does not move the cursor of an index that is
    // shared between glyphs.
    CffBuf IndexGet(CffBuf b, int i)
    {
        Seek(b, 0);
        const int count = static_cast<int>(Get(b, 2));
        const int offSize = Get8(b);
        if (i < 0 || i >= count || offSize < 1 || offSize > 4) {
            Fail();
            return CffBuf{};
        }
        Skip(b, i * offSize);
        // An element runs from its own offset to the next one.
        const std::int64_t start = AsInt(Get(b, offSize));
        const std::int64_t end = AsInt(Get(b, offSize));
        // The data follows the count, the offset size and count + 1 offsets, and offsets count
        // from 1, hence 2 and not 3. For 2 elements with one-byte offsets 1, 4, 9, element 1
        // starts at 2 + 3 + 4 = 9 and is 5 bytes long.
        const std::int64_t from = 2 + std::int64_t{count + 1} * offSize + start;
        if (from > INT32_MAX || from < INT32_MIN || end - start > INT32_MAX ||
            end - start < INT32_MIN) {
            Fail();
            return CffBuf{};
        }
        return Range(b, from, end - start);
    }

    CffBuf GetSubrs(CffBuf cff, CffBuf fontDict)
    {
        std::array<std::uint32_t, 2> privateLocation{0, 0};
        // Operator 18 gives the private dict's size first and its offset second. If either is 0,
        // the font has no local subroutines, which is no failure.
        DictGetInts(fontDict, 18, privateLocation.data(), 2);
        if (privateLocation[1] == 0 || privateLocation[0] == 0 || failed) {
            return CffBuf{};
        }
        CffBuf privateDict = Range(cff, AsInt(privateLocation[1]), AsInt(privateLocation[0]));
        std::uint32_t subrsOffset = 0;
        DictGetInts(privateDict, 19, &subrsOffset, 1);
        if (subrsOffset == 0 || failed) {
            return CffBuf{};
        }
        // The subroutine offset counts from the start of the private dict, so the two are added.
        Seek(cff, AsInt(privateLocation[1] + subrsOffset));
        return GetIndex(cff);
    }

    // The CFF part of stbtt_InitFont.
    bool Init()
    {
        CffBuf b = whole;
        Skip(b, 2);
        // The third header byte is the header's length, and the indexes start behind it. They
        // follow in a fixed order: names, top dicts, strings, global subroutines. The names and
        // strings are read only to move past them.
        Seek(b, Get8(b));
        GetIndex(b);
        CffBuf topDictIndex = GetIndex(b);
        CffBuf topDict = IndexGet(topDictIndex, 0);
        GetIndex(b);
        gsubrs = GetIndex(b);
        std::uint32_t charstringsOffset = 0;
        std::uint32_t charstringType = 2;
        std::uint32_t fdArrayOffset = 0;
        std::uint32_t fdSelectOffset = 0;
        DictGetInts(topDict, 17, &charstringsOffset, 1);
        DictGetInts(topDict, 0x100 | 6, &charstringType, 1);
        DictGetInts(topDict, 0x100 | 36, &fdArrayOffset, 1);
        DictGetInts(topDict, 0x100 | 37, &fdSelectOffset, 1);
        // b is passed by value, so following the private dict leaves its cursor alone.
        subrs = GetSubrs(b, topDict);
        if (failed || charstringType != 2 || charstringsOffset == 0) {
            return false;
        }
        if (fdArrayOffset != 0) {
            if (fdSelectOffset == 0) {
                return false;
            }
            Seek(b, AsInt(fdArrayOffset));
            fontDicts = GetIndex(b);
            // The table's length is not stored, so the range reaches to the end of the declared
            // buffer, and Byte catches a read that leaves the real data.
            fdSelect = Range(b, AsInt(fdSelectOffset),
                             AsInt(static_cast<std::uint32_t>(b.size) - fdSelectOffset));
        }
        Seek(b, AsInt(charstringsOffset));
        charstrings = GetIndex(b);
        return !failed;
    }

    CffBuf GetSubr(CffBuf index, int n)
    {
        const int count = IndexCount(index);
        // Subroutine numbers are stored with this bias taken off, so that short negative operands
        // are used as well. In an index of 300 the bias is 107, and operand -107 calls subroutine
        // 0.
        const int bias = count >= 33900 ? 32768 : count >= 1240 ? 1131 : 107;
        n += bias;
        if (n < 0 || n >= count) {
            // An empty buffer makes RunCharstring give up on the glyph without marking the font as
            // failed.
            return CffBuf{};
        }
        return IndexGet(index, n);
    }

    // In a CID-keyed font each glyph belongs to one of several font dicts, each with its own
    // private subroutines; FDSelect says which. Format 0 has a byte per glyph. Format 3 has
    // ranges, each running up to the first glyph of the next.
    CffBuf CidGlyphSubrs(int glyph)
    {
        CffBuf select = fdSelect;
        int selector = -1;
        Seek(select, 0);
        const int format = Get8(select);
        if (format == 0) {
            Skip(select, glyph);
            selector = Get8(select);
        } else if (format == 3) {
            const int ranges = static_cast<int>(Get(select, 2));
            int start = static_cast<int>(Get(select, 2));
            for (int i = 0; i < ranges && !failed; ++i) {
                const int v = Get8(select);
                const int end = static_cast<int>(Get(select, 2));
                if (glyph >= start && glyph < end) {
                    selector = v;
                    break;
                }
                // The end just read is also the start of the following range.
                start = end;
            }
        }
        // A glyph no FDSelect range covers: stb_truetype goes on with index -1 and asserts.
        return GetSubrs(whole, IndexGet(fontDicts, selector));
    }

    // The bounding pass of stb_truetype's charstring context.
    struct Context {
        // Tells a box that holds no point yet from one whose points are all zero.
        bool started = false;
        // Start of the current contour, kept so that CloseShape can return to it.
        float firstX = 0;
        float firstY = 0;
        float x = 0;
        float y = 0;
        Outline outline;
    };

    int ToInt(float value)
    {
        // The negated test also refuses NaN and infinity, whose conversion to int is undefined.
        // Accepted values are truncated towards zero.
        if (!(std::fabs(value) <= static_cast<float>(limit))) {
            return Fail();
        }
        return static_cast<int>(value);
    }

    void Track(Context& c, int x, int y)
    {
        if (!c.started) {
            c.outline.minX = c.outline.maxX = x;
            c.outline.minY = c.outline.maxY = y;
        }
        c.outline.minX = std::min(c.outline.minX, x);
        c.outline.maxX = std::max(c.outline.maxX, x);
        c.outline.minY = std::min(c.outline.minY, y);
        c.outline.maxY = std::max(c.outline.maxY, y);
        c.started = true;
    }

    void Vertex(Context& c, int x, int y)
    {
        // Control points go through Track alone: they widen the box but do not count as vertices.
        Track(c, x, y);
        ++c.outline.vertices;
    }

    void CloseShape(Context& c)
    {
        // Adds a closing line only when the pen is not back at the contour's start. Before the
        // first move both points are the origin, so nothing is added.
        if (c.firstX != c.x || c.firstY != c.y) {
            Vertex(c, ToInt(c.firstX), ToInt(c.firstY));
        }
    }

    void MoveTo(Context& c, float dx, float dy)
    {
        // The previous contour must be closed before its start point is overwritten.
        CloseShape(c);
        c.firstX = c.x = c.x + dx;
        c.firstY = c.y = c.y + dy;
        Vertex(c, ToInt(c.x), ToInt(c.y));
    }

    void LineTo(Context& c, float dx, float dy)
    {
        c.x += dx;
        c.y += dy;
        Vertex(c, ToInt(c.x), ToInt(c.y));
    }

    void CurveTo(Context& c, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3)
    {
        // Each pair is relative to the point before it: the first control point to the pen, the
        // second to the first, and the end point to the second.
        const float cx1 = c.x + dx1;
        const float cy1 = c.y + dy1;
        const float cx2 = cx1 + dx2;
        const float cy2 = cy1 + dy2;
        c.x = cx2 + dx3;
        c.y = cy2 + dy3;
        Vertex(c, ToInt(c.x), ToInt(c.y));
        Track(c, ToInt(cx1), ToInt(cy1));
        Track(c, ToInt(cx2), ToInt(cy2));
    }

    // stbtt__run_charstring with the same stack, subroutine and operator rules. Returns its
    // result; `failed` tells whether running it in stb_truetype would be unsafe.
    bool RunCharstring(int glyph, Context& c)
    {
        // True until the first move or mask operator. Only in that phase may a mask operator be
        // preceded by stem hints that have no operator of their own.
        bool inHeader = true;
        bool hasSubrs = false;
        // The number of stem hints so far. A hint mask carries one bit per stem, so a wrong count
        // would make the reader take mask bytes for operators.
        int maskBits = 0;
        int depth = 0;
        int sp = 0;
        std::array<float, 48> s{};
        std::array<CffBuf, 10> returnStack{};
        // The top dict's subroutines, replaced at the first local call when the font selects its
        // subroutines per glyph.
        CffBuf localSubrs = subrs;
        CffBuf b = IndexGet(charstrings, glyph);
        while (b.cursor < b.size && !failed) {
            // Nesting is limited to ten calls, but subroutines that call others several times can
            // still multiply the work at each level. The budget bounds the total for the glyph.
            if (++operations > FontValidator::kMaxCharstringOperations ||
                c.outline.vertices > FontValidator::kMaxGlyphVertices) {
                return Fail() != 0;
            }
            int i = 0;
            bool clearStack = true;
            const int b0 = Get8(b);
            switch (b0) {
            case 0x13:
            case 0x14:
                // Operands waiting here are unlabelled stems, two numbers each, and must be
                // counted before the mask's length is known. With 9 stems the mask takes (9 + 7) /
                // 8 = 2 bytes.
                if (inHeader) {
                    maskBits += sp / 2;
                }
                inHeader = false;
                Skip(b, (maskBits + 7) / 8);
                break;
            case 0x01:
            case 0x03:
            case 0x12:
            case 0x17:
                maskBits += sp / 2;
                break;
            case 0x15:
                inHeader = false;
                // Too few operands make stb_truetype give up on the glyph. Returning false with
                // failed unset reports just that, and CheckGlyph accepts it.
                if (sp < 2) {
                    return false;
                }
                // Taken from the top of the stack, because the first move may have the glyph's
                // width underneath.
                MoveTo(c, s[Idx(sp - 2)], s[Idx(sp - 1)]);
                break;
            case 0x04:
                inHeader = false;
                if (sp < 1) {
                    return false;
                }
                MoveTo(c, 0, s[Idx(sp - 1)]);
                break;
            case 0x16:
                inHeader = false;
                if (sp < 1) {
                    return false;
                }
                MoveTo(c, s[Idx(sp - 1)], 0);
                break;
            case 0x05:
                if (sp < 2) {
                    return false;
                }
                for (; i + 1 < sp; i += 2) {
                    LineTo(c, s[Idx(i)], s[Idx(i + 1)]);
                }
                break;
            case 0x06:
            case 0x07: {
                if (sp < 1) {
                    return false;
                }
                // The lines alternate between the axes; the operator only decides which comes
                // first.
                bool vertical = b0 == 0x07;
                for (; i < sp; ++i, vertical = !vertical) {
                    vertical ? LineTo(c, 0, s[Idx(i)]) : LineTo(c, s[Idx(i)], 0);
                }
                break;
            }
            case 0x1E:
            case 0x1F: {
                if (sp < 4) {
                    return false;
                }
                bool horizontal = b0 == 0x1F;
                for (; i + 3 < sp; i += 4, horizontal = !horizontal) {
                    // Curves here start along one axis and end along the other. If exactly five
                    // operands remain, the fifth is the final curve's otherwise zero end delta.
                    const float last = sp - i == 5 ? s[Idx(i + 4)] : 0.0f;
                    if (horizontal) {
                        CurveTo(c, s[Idx(i)], 0, s[Idx(i + 1)], s[Idx(i + 2)], last, s[Idx(i + 3)]);
                    } else {
                        CurveTo(c, 0, s[Idx(i)], s[Idx(i + 1)], s[Idx(i + 2)], s[Idx(i + 3)], last);
                    }
                }
                break;
            }
            case 0x08:
                if (sp < 6) {
                    return false;
                }
                for (; i + 5 < sp; i += 6) {
                    CurveAt(c, s, i);
                }
                break;
            case 0x18:
                if (sp < 8) {
                    return false;
                }
                // Stops two short, keeping the last pair for the line: 14 operands make curves at
                // 0 and 6 and a line from 12.
                for (; i + 5 < sp - 2; i += 6) {
                    CurveAt(c, s, i);
                }
                if (i + 1 >= sp) {
                    return false;
                }
                LineTo(c, s[Idx(i)], s[Idx(i + 1)]);
                break;
            case 0x19:
                if (sp < 8) {
                    return false;
                }
                // Keeps the last six for the curve: 10 operands make lines at 0 and 2 and a curve
                // from 4.
                for (; i + 1 < sp - 6; i += 2) {
                    LineTo(c, s[Idx(i)], s[Idx(i + 1)]);
                }
                if (i + 5 >= sp) {
                    return false;
                }
                CurveAt(c, s, i);
                break;
            case 0x1A:
            case 0x1B: {
                if (sp < 4) {
                    return false;
                }
                float f = 0.0f;
                // An odd count means a leading extra delta across the main direction. It belongs
                // to the first curve only, so f is reset after one round.
                if ((sp & 1) != 0) {
                    f = s[Idx(i)];
                    ++i;
                }
                for (; i + 3 < sp; i += 4) {
                    if (b0 == 0x1B) {
                        CurveTo(c, s[Idx(i)], f, s[Idx(i + 1)], s[Idx(i + 2)], s[Idx(i + 3)], 0.0f);
                    } else {
                        CurveTo(c, f, s[Idx(i)], s[Idx(i + 1)], s[Idx(i + 2)], 0.0f, s[Idx(i + 3)]);
                    }
                    f = 0.0f;
                }
                break;
            }
            case 0x0A:
            case 0x1D: {
                // Looked up at the first local call and then kept, so a glyph that makes no local
                // calls does not depend on FDSelect.
                if (b0 == 0x0A && !hasSubrs) {
                    if (fdSelect.size != 0) {
                        localSubrs = CidGlyphSubrs(glyph);
                    }
                    hasSubrs = true;
                }
                if (sp < 1) {
                    return false;
                }
                // Only the subroutine number is popped. The operands below stay for the
                // subroutine, which is why the stack is not cleared.
                const int v = static_cast<int>(s[Idx(--sp)]);
                if (depth >= 10) {
                    return false;
                }
                // Saves the whole buffer with its cursor already past the call, so the return
                // operator resumes at the next byte.
                returnStack[Idx(depth++)] = b;
                b = GetSubr(b0 == 0x0A ? localSubrs : gsubrs, v);
                if (b.size == 0) {
                    return false;
                }
                b.cursor = 0;
                clearStack = false;
                break;
            }
            case 0x0B:
                if (depth <= 0) {
                    return false;
                }
                b = returnStack[Idx(--depth)];
                clearStack = false;
                break;
            case 0x0E:
                // The only way to a true result: a charstring that just runs out of bytes counts
                // as not drawn.
                CloseShape(c);
                return true;
            case 0x0C:
                if (!Flex(c, Get8(b), s, sp)) {
                    return false;
                }
                break;
            default: {
                // What remains below 32, apart from 28, is an operator stb_truetype does not run,
                // and the glyph is given up.
                if (b0 != 255 && b0 != 28 && b0 < 32) {
                    return false;
                }
                float f = 0;
                if (b0 == 255) {
                    // A signed 16.16 fixed-point number: 0x00018000 is 1.5.
                    f = static_cast<float>(static_cast<std::int32_t>(Get(b, 4))) / 0x10000;
                } else {
                    // Steps back onto b0, because CffInt reads the leading byte itself.
                    Skip(b, -1);
                    f = static_cast<float>(static_cast<std::int16_t>(CffInt(b)));
                }
                if (sp >= 48) {
                    return false;
                }
                s[Idx(sp++)] = f;
                clearStack = false;
                break;
            }
            }
            // Drawing and hint operators use up the stack; numbers, calls and returns leave it for
            // what follows.
            if (clearStack) {
                sp = 0;
            }
        }
        return false;
    }

    static std::size_t Idx(int i) { return static_cast<std::size_t>(i); }

    void CurveAt(Context& c, const std::array<float, 48>& s, int i)
    {
        CurveTo(c, s[Idx(i)], s[Idx(i + 1)], s[Idx(i + 2)], s[Idx(i + 3)], s[Idx(i + 4)],
                s[Idx(i + 5)]);
    }

    // The two-byte flex operators, which draw two curves each.
    bool Flex(Context& c, int op, const std::array<float, 48>& s, int sp)
    {
        switch (op) {
        case 0x22:
            if (sp < 7) {
                return false;
            }
            // The second curve takes back the first one's s[2], so the pair ends at the height
            // where it began.
            CurveTo(c, s[0], 0, s[1], s[2], s[3], 0);
            CurveTo(c, s[4], 0, s[5], -s[2], s[6], 0);
            return true;
        case 0x23:
            // Thirteen operands are required although the curves use twelve.
            if (sp < 13) {
                return false;
            }
            CurveTo(c, s[0], s[1], s[2], s[3], s[4], s[5]);
            CurveTo(c, s[6], s[7], s[8], s[9], s[10], s[11]);
            return true;
        case 0x24:
            if (sp < 9) {
                return false;
            }
            CurveTo(c, s[0], s[1], s[2], s[3], s[4], 0);
            // The last delta cancels the sum of the vertical ones before it. With s[1] = 2, s[3] =
            // 3 and s[7] = -1 it is -4, and the pair ends level with its start.
            CurveTo(c, s[5], 0, s[6], s[7], s[8], -(s[1] + s[3] + s[7]));
            return true;
        case 0x25: {
            if (sp < 11) {
                return false;
            }
            const float dx = s[0] + s[2] + s[4] + s[6] + s[8];
            const float dy = s[1] + s[3] + s[5] + s[7] + s[9];
            float dx6 = s[10];
            float dy6 = s[10];
            // The last operand moves along the axis on which the first five deltas travel further,
            // and the other axis returns to its starting value. A sum of (50, 8) gives dy6 = -8
            // and leaves dx6 as s[10].
            if (std::fabs(dx) > std::fabs(dy)) {
                dy6 = -dy;
            } else {
                dx6 = -dx;
            }
            CurveTo(c, s[0], s[1], s[2], s[3], s[4], s[5]);
            CurveTo(c, s[6], s[7], s[8], s[9], dx6, dy6);
            return true;
        }
        default:
            return false;
        }
    }

    // Every glyph the engine can reach decodes safely; one that stb_truetype gives up on
    // (returns no outline for) is drawn empty, which is safe too.
    bool CheckGlyph(int glyph)
    {
        // The budget is per glyph, so a costly glyph does not use up the next one's share.
        operations = 0;
        Context c;
        const bool drawn = RunCharstring(glyph, c);
        if (failed) {
            return false;
        }
        // The loop tests the vertex count only before each operator, so the last one can still
        // have exceeded the limit.
        return !drawn || c.outline.vertices <= FontValidator::kMaxGlyphVertices;
    }
};

// What the later checks need from the metric tables: the bound on glyph indices and the bound on
// coordinates and advances.
struct Metrics {
    int numGlyphs = 0;
    int limit = 0;
};

// hhea, maxp and hmtx as stbtt_GetFontVMetrics, stbtt_ScaleForPixelHeight and
// stbtt_GetGlyphHMetrics read them, with the numeric bounds the rasteriser relies on.
std::optional<Metrics> CheckMetrics(Window hhea, Window maxp, Window hmtx)
{
    const int ascent = hhea.S16(4);
    const int descent = hhea.S16(6);
    const int lineGap = hhea.S16(8);
    const int longMetrics = hhea.U16(34);
    const int numGlyphs = maxp.U16(4);
    if (hhea.failed || maxp.failed || numGlyphs == 0 || longMetrics == 0) {
        return std::nullopt;
    }
    // A positive font height keeps the scale finite and positive; a line gap below zero would
    // let a line be shorter than the span it scales to.
    const int fontHeight = ascent - descent;
    // Expressed in font heights, so the limit scales with the font's own units. It means something
    // only for a positive height, which the next test makes sure of first.
    const int limit = FontValidator::kMaxExtentInFontHeights * fontHeight;
    if (fontHeight <= 0 || lineGap < 0 || !Within(ascent, limit) || !Within(descent, limit) ||
        lineGap > limit) {
        return std::nullopt;
    }
    // Glyphs past the long entries have only a 2-byte side bearing: 100 glyphs with 40 long
    // entries need 4 * 40 + 2 * 60 = 280 bytes.
    const std::uint64_t shortMetrics =
        numGlyphs > longMetrics ? static_cast<std::uint64_t>(numGlyphs - longMetrics) : 0;
    if (!hmtx.Has(0,
                  std::uint64_t{4} * static_cast<std::uint64_t>(longMetrics) + 2 * shortMetrics)) {
        return std::nullopt;
    }
    return Metrics{numGlyphs, limit};
}

bool AdvancesAreSane(Window hmtx, int longMetrics, const std::array<int, kCodePoints>& glyphs,
                     int limit)
{
    for (const int glyph : glyphs) {
        // Glyphs past the long entries share the last one's advance. longMetrics must be at least
        // 1, which CheckMetrics has made sure of.
        const int entry = glyph < longMetrics ? glyph : longMetrics - 1;
        // Read as signed, as stb_truetype reads it, so a stored value above 32767 turns negative
        // and is refused.
        const int advance = hmtx.S16(std::uint64_t{4} * static_cast<std::uint64_t>(entry));
        if (advance < 0 || advance > limit) {
            return false;
        }
    }
    return !hmtx.failed;
}

} // namespace

bool FontValidator::IsSafe(const std::vector<unsigned char>& bytes)
{
    // The lower bound is the directory's header. The upper one comes first too, because the offset
    // arithmetic that follows relies on it.
    if (bytes.size() < 12 || bytes.size() >= kMaxFileSize) {
        return false;
    }
    Window file{&bytes, 0, bytes.size(), false};
    const std::uint32_t version = file.U32(0);
    if (version != 0x00010000 && version != Tag("true") && version != Tag("OTTO")) {
        return false;
    }
    const std::optional<std::vector<TableRecord>> directory = ReadDirectory(file);
    if (!directory) {
        return false;
    }
    const auto table = [&](const char(&tag)[5]) { return FindTable(file, *directory, Tag(tag)); };
    const std::optional<Window> cmap = table("cmap");
    const std::optional<Window> head = table("head");
    const std::optional<Window> hhea = table("hhea");
    const std::optional<Window> hmtx = table("hmtx");
    const std::optional<Window> maxp = table("maxp");
    // The 54 bytes of head reach past the loca format at offset 50, so the later read of that
    // field needs no test of its own.
    if (!cmap || !head || !hhea || !hmtx || !maxp || !head->Has(0, 54)) {
        return false;
    }
    // Has to come first among the content checks: the lookups need its glyph count, and the
    // advances and outlines need its limit.
    const std::optional<Metrics> metrics = CheckMetrics(*hhea, *maxp, *hmtx);
    if (!metrics) {
        return false;
    }
    const std::optional<std::array<int, kCodePoints>> glyphs =
        MapCodePoints(*cmap, metrics->numGlyphs);
    // The found tables are const and reading marks a window, so a field is read through a
    // temporary copy. Its failed flag can be ignored here, since CheckMetrics has already read the
    // same field.
    if (!glyphs || !AdvancesAreSane(*hmtx, Window(*hhea).U16(34), *glyphs, metrics->limit)) {
        return false;
    }

    // stb_truetype takes the TrueType path whenever a glyf table is present, whatever the
    // file's version tag says.
    if (const std::optional<Window> glyf = table("glyf")) {
        const std::optional<Window> loca = table("loca");
        const int locaFormat = Window(*head).U16(50);
        if (!loca || (locaFormat != 0 && locaFormat != 1)) {
            return false;
        }
        // One object serves all glyphs, so parts shared by several composites are decoded once.
        // The lambda therefore captures it by reference.
        TrueTypeOutlines outlines{*glyf,          *loca, locaFormat, metrics->numGlyphs,
                                  metrics->limit, {},    {}};
        return std::all_of(glyphs->begin(), glyphs->end(),
                           [&outlines](int glyph) { return outlines.Check(glyph).has_value(); });
    }
    const std::optional<Window> cff = table("CFF ");
    if (!cff) {
        return false;
    }
    CffReplay replay;
    replay.table = *cff;
    // Takes the stricter of the font's own limit and the 16-bit range, since ToInt compares
    // against this one value.
    replay.limit = std::min(metrics->limit, kMaxCharstringCoordinate);
    // Run once before any glyph, because it finds the charstrings and subroutines that each
    // CheckGlyph call reads.
    if (!replay.Init()) {
        return false;
    }
    return std::all_of(glyphs->begin(), glyphs->end(),
                       [&replay](int glyph) { return replay.CheckGlyph(glyph); });
}

} // namespace pinewhistle
