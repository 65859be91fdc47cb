// kern and GPOS: retraces stbtt__GetGlyphKernInfoAdvance and stbtt__GetGlyphGPOSInfoAdvance
// (stb_truetype 1.26) for every glyph pair at once. A binary search reads only inside the array
// it searches, so each array is checked whole; what depends on the first glyph (the coverage
// index, its pair set) is checked for every value the coverage table can give.
#include "text/validator/Kerning.h"

#include <vector>

namespace pinewhistle::validator {

namespace {

// The format 0 subtable of the first table, when the first table is horizontal.
bool KernIsSafe(ByteRange kern)
{
    const std::uint16_t tables = kern.U16(2);
    if (kern.failed || tables < 1) {
        return !kern.failed;
    }
    const std::uint16_t coverage = kern.U16(8);
    if (kern.failed || coverage != 1) {
        return !kern.failed;
    }
    const std::uint16_t pairs = kern.U16(10);
    return !kern.failed && kern.Has(18, std::uint64_t{6} * pairs);
}

// The coverage indices stbtt__GetCoverageIndex can return for a glyph below numGlyphs, marked
// in covered; false when the table cannot be searched inside the subtable. An unknown format
// covers nothing.
bool MarkCoverage(ByteRange coverage, int numGlyphs, std::vector<bool>& covered)
{
    const std::uint16_t format = coverage.U16(0);
    if (format != 1 && format != 2) {
        return !coverage.failed;
    }
    const std::uint16_t count = coverage.U16(2);
    if (coverage.failed) {
        return false;
    }
    if (format == 1) {
        if (!coverage.Has(4, std::uint64_t{2} * count)) {
            return false;
        }
        covered.assign(count, true);
        return true;
    }
    if (!coverage.Has(4, std::uint64_t{6} * count)) {
        return false;
    }
    // Intervals of indices as a difference array, so that long ranges cost no more than short.
    std::vector<int> starts;
    for (std::uint64_t range = 0; range < count; ++range) {
        const int start = coverage.U16(4 + 6 * range);
        const int end = std::min<int>(coverage.U16(4 + 6 * range + 2), numGlyphs - 1);
        const int first = coverage.U16(4 + 6 * range + 4);
        if (start > end) {
            continue;
        }
        const auto last = static_cast<std::size_t>(first + end - start);
        if (starts.size() < last + 2) {
            starts.resize(last + 2, 0);
        }
        ++starts[static_cast<std::size_t>(first)];
        --starts[last + 1];
    }
    covered.assign(starts.size(), false);
    int open = 0;
    for (std::size_t index = 0; index < starts.size(); ++index) {
        open += starts[index];
        covered[index] = open > 0;
    }
    return true;
}

// A class definition table searched for any glyph below numGlyphs.
bool ClassDefIsSafe(ByteRange classDef, int numGlyphs)
{
    const std::uint16_t format = classDef.U16(0);
    if (format == 1) {
        const int start = classDef.U16(2);
        const int count = classDef.U16(4);
        const int reached = std::max(0, std::min(start + count, numGlyphs) - start);
        return !classDef.failed &&
               classDef.Has(6, std::uint64_t{2} * static_cast<unsigned>(reached));
    }
    if (format == 2) {
        const std::uint16_t ranges = classDef.U16(2);
        return !classDef.failed && classDef.Has(4, std::uint64_t{6} * ranges);
    }
    return !classDef.failed;
}

// Pair adjustment format 1: the pair set offset and count are read for every coverage index,
// before the index is compared with the number of pair sets.
bool PairSetsAreSafe(ByteRange subtable, const std::vector<bool>& covered)
{
    const std::uint16_t pairSets = subtable.U16(8);
    for (std::size_t index = 0; index < covered.size(); ++index) {
        if (!covered[index]) {
            continue;
        }
        const std::uint16_t offset = subtable.U16(10 + 2 * std::uint64_t{index});
        ByteRange pairSet = subtable.From(offset);
        const std::uint16_t pairs = pairSet.U16(0);
        if (subtable.failed || pairSet.failed ||
            (index < pairSets && !pairSet.Has(2, std::uint64_t{4} * pairs))) {
            return false;
        }
    }
    return !subtable.failed;
}

bool PairSubtableIsSafe(ByteRange subtable, int numGlyphs)
{
    const std::uint16_t posFormat = subtable.U16(0);
    const std::uint16_t coverageOffset = subtable.U16(2);
    if (subtable.failed) {
        return false;
    }
    std::vector<bool> covered;
    if (!MarkCoverage(subtable.From(coverageOffset), numGlyphs, covered)) {
        return false;
    }
    if (covered.empty() || (posFormat != 1 && posFormat != 2)) {
        return true;
    }
    const std::uint16_t valueFormat1 = subtable.U16(4);
    const std::uint16_t valueFormat2 = subtable.U16(6);
    if (subtable.failed || valueFormat1 != 4 || valueFormat2 != 0) {
        return !subtable.failed;
    }
    if (posFormat == 1) {
        return PairSetsAreSafe(subtable, covered);
    }
    const std::uint16_t classDef1 = subtable.U16(8);
    const std::uint16_t classDef2 = subtable.U16(10);
    const std::uint16_t class1Count = subtable.U16(12);
    const std::uint16_t class2Count = subtable.U16(14);
    return !subtable.failed && ClassDefIsSafe(subtable.From(classDef1), numGlyphs) &&
           ClassDefIsSafe(subtable.From(classDef2), numGlyphs) &&
           subtable.Has(16, std::uint64_t{2} * class1Count * class2Count);
}

// The lookup list: every lookup's type and subtable count are read, the subtables of pair
// adjustment lookups (type 2) searched.
bool GposIsSafe(ByteRange gpos, int numGlyphs)
{
    const std::uint16_t major = gpos.U16(0);
    const std::uint16_t minor = gpos.U16(2);
    if (gpos.failed || major != 1 || minor != 0) {
        return !gpos.failed;
    }
    ByteRange lookupList = gpos.From(gpos.U16(8));
    const std::uint16_t lookups = lookupList.U16(0);
    for (std::uint64_t i = 0; i < lookups && !lookupList.failed; ++i) {
        ByteRange lookup = lookupList.From(lookupList.U16(2 + 2 * i));
        const std::uint16_t type = lookup.U16(0);
        const std::uint16_t subtables = lookup.U16(4);
        if (lookup.failed) {
            return false;
        }
        for (std::uint64_t sub = 0; type == 2 && sub < subtables; ++sub) {
            const std::uint16_t offset = lookup.U16(6 + 2 * sub);
            if (lookup.failed || !PairSubtableIsSafe(lookup.From(offset), numGlyphs)) {
                return false;
            }
        }
    }
    return !lookupList.failed;
}

} // namespace

bool KerningIsSafe(const std::optional<ByteRange>& kern, const std::optional<ByteRange>& gpos,
                   int numGlyphs)
{
    if (gpos) {
        return GposIsSafe(*gpos, numGlyphs);
    }
    return !kern || KernIsSafe(*kern);
}

} // namespace pinewhistle::validator
