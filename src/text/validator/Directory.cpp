// Table directory and metrics: retraces stbtt__find_table, and the reads of hhea, maxp and hmtx
// in stbtt_GetFontVMetrics and stbtt_GetGlyphHMetrics (stb_truetype 1.26).
#include "text/validator/Directory.h"

#include "text/TrueTypeFormat.h"
#include "text/validator/Limits.h"

namespace pinewhistle::validator {

using namespace truetype;

std::optional<std::vector<TableRecord>> ReadDirectory(ByteRange file)
{
    const std::uint16_t numTables = file.U16(kOffsetTableNumTables);
    if (file.failed || !file.Has(kOffsetTableSize, std::uint64_t{kTableRecordSize} * numTables)) {
        return std::nullopt;
    }
    std::vector<TableRecord> records(numTables);
    for (std::size_t i = 0; i < numTables; ++i) {
        TableRecord& record = records[i];
        const std::uint64_t at = kOffsetTableSize + std::uint64_t{kTableRecordSize} * i;
        record.tag = file.U32(at);
        record.offset = file.U32(at + kTableRecordOffset);
        record.length = file.U32(at + kTableRecordLength);
        if (!file.Has(record.offset, record.length)) {
            return std::nullopt;
        }
    }
    return records;
}

// The first record that names the tag. An offset of 0 is how stb_truetype says "absent".
std::optional<ByteRange> FindTable(const ByteRange& file, const std::vector<TableRecord>& directory,
                                   std::uint32_t tag)
{
    const auto record = std::find_if(directory.begin(), directory.end(),
                                     [tag](const TableRecord& r) { return r.tag == tag; });
    if (record == directory.end() || record->offset == 0) {
        return std::nullopt;
    }
    return ByteRange{file.bytes, record->offset, record->length, false};
}

std::optional<Metrics> CheckMetrics(ByteRange hhea, ByteRange maxp, ByteRange hmtx)
{
    const int ascent = hhea.S16(kHheaAscender);
    const int descent = hhea.S16(kHheaDescender);
    const int lineGap = hhea.S16(kHheaLineGap);
    const int longMetrics = hhea.U16(kHheaNumberOfHMetrics);
    const int numGlyphs = maxp.U16(kMaxpNumGlyphs);
    if (hhea.failed || maxp.failed || numGlyphs == 0 || longMetrics == 0) {
        return std::nullopt;
    }
    // A positive font height keeps the scale finite and positive; a line gap below zero would
    // let a line be shorter than the span it scales to.
    const int fontHeight = ascent - descent;
    const int limit = kMaxExtentInFontHeights * fontHeight;
    if (fontHeight <= 0 || lineGap < 0 || !Within(ascent, limit) || !Within(descent, limit) ||
        lineGap > limit) {
        return std::nullopt;
    }
    const std::uint64_t shortMetrics =
        numGlyphs > longMetrics ? static_cast<std::uint64_t>(numGlyphs - longMetrics) : 0;
    if (!hmtx.Has(0, std::uint64_t{kLongHorMetricSize} * static_cast<std::uint64_t>(longMetrics) +
                         2 * shortMetrics)) {
        return std::nullopt;
    }
    return Metrics{numGlyphs, limit};
}

bool AdvancesAreSane(ByteRange hmtx, int longMetrics, std::span<const int> glyphs, int limit)
{
    for (const int glyph : glyphs) {
        const int entry = glyph < longMetrics ? glyph : longMetrics - 1;
        const int advance =
            hmtx.S16(std::uint64_t{kLongHorMetricSize} * static_cast<std::uint64_t>(entry));
        if (advance < 0 || advance > limit) {
            return false;
        }
    }
    return !hmtx.failed;
}

} // namespace pinewhistle::validator
