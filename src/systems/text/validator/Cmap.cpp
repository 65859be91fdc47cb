// cmap: retraces the encoding-record search of stbtt_InitFont and stbtt_FindGlyphIndex over
// formats 0, 4, 6, 12 and 13 (stb_truetype 1.26), every read checked against the cmap table.
#include "systems/text/validator/Cmap.h"

namespace pinewhistle::validator {

namespace {

// Finds the glyph of each code point in turn by repeating the table walk that stb_truetype itself
// would make, so that a font it could not read within the table is refused beforehand.
// MapCodePoints picks one subtable, and LookUpGlyph sends each code point to the lookup for that
// subtable's format. The lookups share one ByteRange: a read outside it shows in its failed flag,
// which MapCodePoints tests after every lookup. A result of 0 means the code point has no glyph,
// while nullopt refuses the whole map.
std::optional<int> LookUpFormat0(ByteRange& subtable, int codePoint)
{
    // The table's length counts its 6 header bytes, so a length of 262 leaves 256 one-byte
    // entries, and code 65 is read at byte 71.
    const int bytes = subtable.U16(2);
    return codePoint < bytes - 6 ? subtable.U8(6 + static_cast<std::uint64_t>(codePoint)) : 0;
}

std::optional<int> LookUpFormat6(ByteRange& subtable, int codePoint)
{
    const std::uint32_t first = subtable.U16(6);
    const std::uint32_t count = subtable.U16(8);
    const auto code = static_cast<std::uint32_t>(codePoint);
    // Both terms are 16-bit values held in 32 bits, so the sum cannot wrap. With first 32 and
    // count 96, code 65 passes and is read at 10 + 33 * 2 = 76.
    if (code >= first && code < first + count) {
        return subtable.U16(10 + std::uint64_t{code - first} * 2);
    }
    return 0;
}

std::optional<int> LookUpFormat4(ByteRange& subtable, int codePoint)
{
    // These fields count bytes of two-byte entries; halved they count segments, which is why
    // offsets below multiply by 2 again.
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
    // The bias of one entry makes each probe hit the last entry of the lower half; it is undone
    // after the loop. With end codes 50, 100 and 65535 and code 65, search goes 14, 12, 14, then
    // 16, which is item 1, the first segment ending at or after 65.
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
    // Four parallel arrays follow byte 14, with two bytes of padding after the end codes. For 3
    // segments the starts begin at 22, the deltas at 28 and the offsets at 34.
    const std::uint16_t start = subtable.U16(14 + segCount * 2 + 2 + 2 * item);
    const std::uint16_t last = subtable.U16(endCount + 2 * item);
    if (codePoint < start || codePoint > last) {
        return 0;
    }
    const std::uint16_t offset = subtable.U16(14 + segCount * 6 + 2 + 2 * item);
    if (offset == 0) {
        const int delta = subtable.S16(14 + segCount * 4 + 2 + 2 * item);
        // The sum is taken modulo 65536, so a delta stored as a negative number works: code 65
        // with delta -29 gives glyph 36.
        return static_cast<std::uint16_t>(codePoint + delta);
    }
    // The offset counts from the position of its own entry. With 3 segments, item 1, start 65 and
    // offset 4, code 67 is read at 36 + 4 + 4 = 44.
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
    // The groups still in question are low up to but not including high; an empty range means no
    // group holds the code.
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
            // For a group 65-90 with start glyph 36, code 67 gives 38 in format 12 but 36 in
            // format 13, where the group shares one glyph. A value too large for int turns
            // negative and is refused by MapCodePoints.
            return static_cast<int>(format == 12 ? startGlyph + code - startChar : startGlyph);
        }
    }
    return 0;
}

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

} // namespace

// The subtable is the one of the last Unicode or Microsoft Unicode encoding record.
std::optional<CodePointGlyphs> MapCodePoints(ByteRange cmap, int numGlyphs)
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
            // No break here: a later matching record must replace an earlier one.
            selected = cmap.U32(4 + 8 * i + 4);
        }
    }
    if (!selected) {
        return std::nullopt;
    }
    ByteRange subtable = cmap.From(*selected);
    CodePointGlyphs glyphs{};
    for (int codePoint = 0; codePoint < kCodePoints; ++codePoint) {
        const std::optional<int> glyph = LookUpGlyph(subtable, codePoint);
        if (!glyph || subtable.failed || *glyph < 0 || *glyph >= numGlyphs) {
            return std::nullopt;
        }
        glyphs[static_cast<std::size_t>(codePoint)] = *glyph;
    }
    return glyphs;
}

} // namespace pinewhistle::validator
