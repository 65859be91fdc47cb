// glyf and loca: the TrueType outlines of the glyphs the engine draws.
#pragma once

#include "text/validator/FontBytes.h"

namespace pinewhistle::validator {

struct TrueTypeTables {
    ByteRange glyf;
    ByteRange loca;
    int locaFormat = 0;
    int numGlyphs = 0;
    int limit = 0;
};

// Every glyph decodes inside glyf, composites included, within the limit and the validator's
// bounds on vertices, parts and nesting.
bool TrueTypeGlyphsAreSafe(const TrueTypeTables& tables, std::span<const int> glyphs);

} // namespace pinewhistle::validator
