// cmap: retraces the encoding-record search of stbtt_InitFont and stbtt_FindGlyphIndex over
// formats 0, 4, 6, 12 and 13 (stb_truetype 1.26), every read checked against the cmap table.
#include "text/validator/Cmap.h"

#include <algorithm>

namespace pinewhistle::validator {

namespace {

// The 16-bit length at byte 2 counts the 6-byte header too, so a length of 262 leaves 256 one-byte
// glyphs. Code points past the array give glyph 0, and a length below 6 makes the bound negative,
// so none is looked up.
std::optional<int> LookUpFormat0(ByteRange& subtable, int codePoint)
{
    const int bytes = subtable.U16(2);
    return codePoint < bytes - 6 ? subtable.U8(6 + static_cast<std::uint64_t>(codePoint)) : 0;
}

// A dense array of 16-bit glyphs starting at code point first. With first 32 and count 3, code 34
// reads bytes 14 and 15, and code 35 gives 0. Both header fields are 16-bit, so first + count
// cannot wrap in 32 bits and stays below 0x20000.
std::optional<int> LookUpFormat6(ByteRange& subtable, int codePoint)
{
    const std::uint32_t first = subtable.U16(6);
    const std::uint32_t count = subtable.U16(8);
    const auto code = static_cast<std::uint32_t>(codePoint);
    if (code >= first && code < first + count) {
        return subtable.U16(10 + std::uint64_t{code - first} * 2);
    }
    return 0;
}

// Finds the segment holding the code point with the search fields stored in the header, not ones
// derived from segCount. An out-of-range read does not end the lookup here; the callers test
// subtable.failed afterwards.
std::optional<int> LookUpFormat4(ByteRange& subtable, int codePoint)
{
    // The header stores twice the segment count. The arrays follow one another from byte 14, with
    // two bytes of padding after the end codes: for 3 segments, ends are at 14, starts at 22,
    // deltas at 28 and range offsets at 34.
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
    if (codePoint >= subtable.U16(search + rangeShift * 2)) {
        search += rangeShift * 2;
    }
    // Stepping back one entry makes each probe land on the last segment of the half under test.
    // With 4 segments, searchRange 4, entrySelector 2 and rangeShift 0, search starts at 12 and
    // probes bytes 16 and 18; a code above both ends leaves it at 18, and the step forward below
    // gives item 3.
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
    const std::uint64_t item = static_cast<std::uint16_t>((search - endCount) >> 1);
    const std::uint16_t start = subtable.U16(14 + segCount * 2 + 2 + 2 * item);
    const std::uint16_t last = subtable.U16(endCount + 2 * item);
    // The search only picks a candidate, so gaps between segments and codes past the last end are
    // caught here. Any code point above 0xFFFF also exceeds last and gives 0.
    if (codePoint < start || codePoint > last) {
        return 0;
    }
    const std::uint16_t offset = subtable.U16(14 + segCount * 6 + 2 + 2 * item);
    if (offset == 0) {
        const int delta = subtable.S16(14 + segCount * 4 + 2 + 2 * item);
        // The sum wraps modulo 65536: code 40000 with delta 30000 gives 70000, hence glyph 4464.
        return static_cast<std::uint16_t>(codePoint + delta);
    }
    // A range offset counts bytes from its own position in the table, so the address of that entry
    // is added back to it.
    return subtable.U16(offset + static_cast<std::uint64_t>(codePoint - start) * 2 + 14 +
                        segCount * 6 + 2 + 2 * item);
}

std::optional<int> LookUpFormat12Or13(ByteRange& subtable, std::uint16_t format, int codePoint)
{
    const std::uint32_t groups = subtable.U32(12);
    // stb_truetype multiplies group indices in int: all of them must lie inside the file.
    if (!subtable.Has(16, std::uint64_t{groups} * 12)) {
        return std::nullopt;
    }
    std::int64_t low = 0;
    std::int64_t high = groups;
    const auto code = static_cast<std::uint32_t>(codePoint);
    // The candidates are the half-open range from low to high, which shrinks on every miss, so the
    // loop ends even when the groups are unsorted.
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
            // For a group starting at code 65 with glyph 36, code 67 gives 38 in format 12 and 36
            // in format 13, where the whole group shares one glyph. A value too large for int
            // turns negative, which the callers reject.
            return static_cast<int>(format == 12 ? startGlyph + code - startChar : startGlyph);
        }
    }
    return 0;
}

// The last code point a UTF-8 text can hold.
constexpr std::uint32_t kLastCodePoint = 0x10FFFF;

// stbtt_FindGlyphIndex on one subtable, read through the range.
std::optional<int> LookUpGlyph(ByteRange& subtable, int codePoint)
{
    const std::uint16_t format = subtable.U16(0);
    switch (format) {
    case 0:
        return LookUpFormat0(subtable, codePoint);
    case 6:
        return LookUpFormat6(subtable, codePoint);
    case 4:
        return LookUpFormat4(subtable, codePoint);
    case 12:
    case 13:
        return LookUpFormat12Or13(subtable, format, codePoint);
    default:
        // stb_truetype asserts on every other format.
        return std::nullopt;
    }
}

// The subtable of the last Unicode or Microsoft Unicode encoding record, as stbtt_InitFont
// selects it.
std::optional<ByteRange> SelectSubtable(ByteRange cmap)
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
            // There is no break, so a later matching record replaces an earlier one.
            selected = cmap.U32(4 + 8 * i + 4);
        }
    }
    if (!selected) {
        return std::nullopt;
    }
    return cmap.From(*selected);
}

// Format 12 and 13 groups: every code point up to U+10FFFF that a group holds gives a glyph
// below numGlyphs. Groups the binary search cannot reach are held to that too.
bool MarkGroups(ByteRange& subtable, std::uint16_t format, int numGlyphs,
                std::vector<bool>& reached)
{
    const std::uint32_t groups = subtable.U32(12);
    if (!subtable.Has(16, std::uint64_t{groups} * 12)) {
        return false;
    }
    for (std::uint64_t group = 0; group < groups; ++group) {
        const std::uint32_t startChar = subtable.U32(16 + group * 12);
        const std::uint32_t endChar =
            std::min<std::uint32_t>(subtable.U32(16 + group * 12 + 4), kLastCodePoint);
        // Held in 64 bits so that adding the group's span below cannot wrap past the numGlyphs
        // check.
        const std::uint64_t startGlyph = subtable.U32(16 + group * 12 + 8);
        // Skips inverted groups and, because endChar is clamped, those that start above the last
        // code point.
        if (startChar > endChar) {
            continue;
        }
        const std::uint64_t lastGlyph =
            format == 12 ? startGlyph + (endChar - startChar) : startGlyph;
        // Must precede the marking loop: it keeps every index inside reached and limits the loop
        // to numGlyphs steps per group.
        if (lastGlyph >= static_cast<std::uint64_t>(numGlyphs)) {
            return false;
        }
        for (std::uint64_t glyph = startGlyph; glyph <= lastGlyph; ++glyph) {
            reached[static_cast<std::size_t>(glyph)] = true;
        }
    }
    return true;
}

} // namespace

std::optional<std::vector<int>> ReachableGlyphs(ByteRange cmap, int numGlyphs)
{
    const std::optional<ByteRange> selected = SelectSubtable(cmap);
    if (!selected || numGlyphs <= 0) {
        return std::nullopt;
    }
    ByteRange subtable = *selected;
    std::vector<bool> reached(static_cast<std::size_t>(numGlyphs), false);
    reached[0] = true;
    const std::uint16_t format = subtable.U16(0);
    // Groups can span over a million code points, so their glyph ranges are marked directly
    // instead of looking up each code.
    if (format == 12 || format == 13) {
        if (!MarkGroups(subtable, format, numGlyphs, reached)) {
            return std::nullopt;
        }
    } else {
        // Formats 0 and 4 end below U+10000 (stb_truetype answers 0 above for format 4), a
        // format 6 table below U+20000: the lookup itself is retraced for each code point.
        const int end = format == 6 ? 0x20000 : 0x10000;
        for (int codePoint = 0; codePoint < end; ++codePoint) {
            const std::optional<int> glyph = LookUpGlyph(subtable, codePoint);
            if (!glyph || subtable.failed || *glyph < 0 || *glyph >= numGlyphs) {
                return std::nullopt;
            }
            reached[static_cast<std::size_t>(*glyph)] = true;
        }
    }
    // Collecting from the flags lists each glyph once, in ascending order, however many code
    // points share it.
    std::vector<int> glyphs;
    for (int glyph = 0; glyph < numGlyphs; ++glyph) {
        if (reached[static_cast<std::size_t>(glyph)]) {
            glyphs.push_back(glyph);
        }
    }
    return glyphs;
}

std::optional<CodePointGlyphs> MapCodePoints(ByteRange cmap, int numGlyphs)
{
    const std::optional<ByteRange> selected = SelectSubtable(cmap);
    if (!selected) {
        return std::nullopt;
    }
    ByteRange subtable = *selected;
    CodePointGlyphs glyphs{};
    for (int codePoint = 0; codePoint < kCodePoints; ++codePoint) {
        const std::optional<int> glyph = LookUpGlyph(subtable, codePoint);
        // One bad code point rejects the whole map. A numGlyphs of zero or less needs no separate
        // test, since no glyph can then pass.
        if (!glyph || subtable.failed || *glyph < 0 || *glyph >= numGlyphs) {
            return std::nullopt;
        }
        glyphs[static_cast<std::size_t>(codePoint)] = *glyph;
    }
    return glyphs;
}

} // namespace pinewhistle::validator
