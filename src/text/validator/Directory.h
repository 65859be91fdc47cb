// The table directory and the horizontal metrics: what stbtt_InitFont, stbtt_GetFontVMetrics and
// stbtt_GetGlyphHMetrics read before any glyph.
#pragma once

#include "text/validator/FontBytes.h"

#include <optional>

namespace pinewhistle::validator {

struct TableRecord {
    std::uint32_t tag = 0;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

// Every record of the directory, each table wholly inside the file.
std::optional<std::vector<TableRecord>> ReadDirectory(ByteRange file);

// The table stb_truetype would use for a tag (stbtt__find_table).
std::optional<ByteRange> FindTable(const ByteRange& file, const std::vector<TableRecord>& directory,
                                   std::uint32_t tag);

struct Metrics {
    int numGlyphs = 0;
    // The bound on every coordinate and advance: kMaxExtentInFontHeights font heights.
    int limit = 0;
};

// hhea, maxp and hmtx as stbtt_GetFontVMetrics, stbtt_ScaleForPixelHeight and
// stbtt_GetGlyphHMetrics read them, with the numeric bounds the rasteriser relies on.
std::optional<Metrics> CheckMetrics(ByteRange hhea, ByteRange maxp, ByteRange hmtx);

// The advance stbtt_GetGlyphHMetrics gives each glyph lies between 0 and the limit.
bool AdvancesAreSane(ByteRange hmtx, int longMetrics, std::span<const int> glyphs, int limit);

} // namespace pinewhistle::validator
