// kern and GPOS: the pair adjustments stbtt_GetGlyphKernAdvance reads for any two glyphs.
#pragma once

#include "text/validator/FontBytes.h"

#include <optional>

namespace pinewhistle::validator {

// Every read stbtt_GetGlyphKernAdvance (stb_truetype 1.26) makes for any pair of glyphs below
// numGlyphs lies inside the table it reads: GPOS when the font has one, else kern.
bool KerningIsSafe(const std::optional<ByteRange>& kern, const std::optional<ByteRange>& gpos,
                   int numGlyphs);

} // namespace pinewhistle::validator
