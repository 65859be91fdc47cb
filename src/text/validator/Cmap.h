// The character map: the glyph stb_truetype finds for each code point the engine draws.
#pragma once

#include "text/validator/FontBytes.h"

#include <optional>

namespace pinewhistle::validator {

// The glyph of each code point 0-255 through the subtable stbtt_InitFont selects, each below
// numGlyphs; nothing when a lookup would read outside the cmap table or trip an assertion.
std::optional<CodePointGlyphs> MapCodePoints(ByteRange cmap, int numGlyphs);

// Every glyph stb_truetype finds through that subtable for some code point up to U+10FFFF,
// glyph 0 (drawn for code points the font lacks) among them, each once; nothing when some
// lookup would read outside the cmap table, trip an assertion or give a glyph past numGlyphs.
std::optional<std::vector<int>> ReachableGlyphs(ByteRange cmap, int numGlyphs);

} // namespace pinewhistle::validator
