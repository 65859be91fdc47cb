// The character map: the glyph stb_truetype finds for each code point the engine draws.
#pragma once

#include "systems/text/validator/FontBytes.h"

#include <optional>

namespace pinewhistle::validator {

// The glyph of each code point 0-255 through the subtable stbtt_InitFont selects, each below
// numGlyphs; nothing when a lookup would read outside the cmap table or trip an assertion.
std::optional<CodePointGlyphs> MapCodePoints(ByteRange cmap, int numGlyphs);

} // namespace pinewhistle::validator
