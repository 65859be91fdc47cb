// The glyph rasteriser's last step: one scanline's areas and running fill turned into coverage
// bytes. Where SSE2 exists (and PINEWHISTLE_NO_SIMD is not set) sixteen or four pixels are
// converted at a time; the portable loop gives the same bytes.
#pragma once

namespace pinewhistle::raster {

// Writes the row's length coverage bytes and clears scanline (length entries) and scanlineFill
// (length + 1 entries) for the next row.
void AccumulateRow(float* scanline, float* scanlineFill, int length, unsigned char* row);

} // namespace pinewhistle::raster
