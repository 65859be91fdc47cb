// The validator's limits: how large a font the engine accepts may be, how far its numbers may
// reach and how much one of its glyphs may cost. Every check reads them from here.
#pragma once

#include "pinewhistle/core/FileLimits.h"

#include <cstdint>

namespace pinewhistle::validator {

// The registry's limit for fonts: stb_truetype adds offsets in int, and below it every such sum
// still fits.
constexpr std::uint64_t kMaxFileSize = FileLimits::kFont;

// Every glyph coordinate, advance, ascent, descent and line gap the engine reads lies within
// this many font heights (ascent - descent) of zero. With the rasteriser's own limit on the
// pixel count this keeps every scaled value of an accepted font far inside int.
constexpr int kMaxExtentInFontHeights = 4;

// Outline points stb_truetype builds for one glyph, composite parts included: bounds the
// memory and time one glyph can cost at any size.
constexpr int kMaxGlyphVertices = 16384;

// Nesting of composite glyphs, and the glyphs one composite may draw in all.
constexpr int kMaxCompositeDepth = 8;
constexpr int kMaxCompositeParts = 1024;

// Composite parts are transformed in float and stored as int16; a unit of room keeps rounding
// away from the edge.
constexpr double kMaxTransformedCoordinate = 32766.0;

// Type 2 charstring operations one CFF glyph may run, subroutines included.
constexpr int kMaxCharstringOperations = 65536;

// A charstring's coordinates end up in stb_truetype's int16 vertices.
constexpr int kMaxCharstringCoordinate = 32767;

} // namespace pinewhistle::validator
