// FontValidator: checked reads over the file that retrace stb_truetype 1.26's own steps, table by
// table (validator/), with the same arithmetic, so that whatever passes here stb_truetype reads
// inside the bytes. This is the order stbtt_InitFont and the rasteriser read them in.
#include "text/FontValidator.h"

#include "text/TrueTypeFormat.h"
#include "text/validator/Cff.h"
#include "text/validator/Cmap.h"
#include "text/validator/Directory.h"
#include "text/validator/Kerning.h"
#include "text/validator/TrueTypeOutlines.h"

namespace pinewhistle {

namespace {

using namespace validator;
using namespace truetype;

// The glyphs of code points 0 to 255 and the missing glyph, or of every code point.
std::optional<std::vector<int>> GlyphsAsked(ByteRange cmap, int numGlyphs,
                                            FontValidator::Scope scope)
{
    if (scope == FontValidator::Scope::EveryGlyph) {
        std::vector<int> glyphs(static_cast<std::size_t>(numGlyphs));
        for (int glyph = 0; glyph < numGlyphs; ++glyph) {
            glyphs[static_cast<std::size_t>(glyph)] = glyph;
        }
        return glyphs;
    }
    if (scope == FontValidator::Scope::Unicode) {
        return ReachableGlyphs(cmap, numGlyphs);
    }
    const std::optional<CodePointGlyphs> byteGlyphs = MapCodePoints(cmap, numGlyphs);
    if (!byteGlyphs) {
        return std::nullopt;
    }
    std::vector<int> glyphs(byteGlyphs->begin(), byteGlyphs->end());
    glyphs.push_back(0);
    return glyphs;
}

} // namespace

bool FontValidator::IsSafe(const std::vector<unsigned char>& bytes)
{
    return Check(bytes, Scope::ByteValues);
}

bool FontValidator::CoversUnicode(const std::vector<unsigned char>& bytes)
{
    return Check(bytes, Scope::Unicode);
}

bool FontValidator::CoversEveryGlyph(const std::vector<unsigned char>& bytes)
{
    return Check(bytes, Scope::EveryGlyph);
}

bool FontValidator::Check(const std::vector<unsigned char>& bytes, Scope scope)
{
    if (bytes.size() < kOffsetTableSize || bytes.size() >= kMaxFileSize) {
        return false;
    }
    // stbtt__isfont, then stbtt_InitFont's table search.
    ByteRange file{&bytes, 0, bytes.size(), false};
    const std::uint32_t version = file.U32(0);
    if (version != kVersionTrueType && version != Tag("true") && version != Tag("OTTO")) {
        return false;
    }
    const std::optional<std::vector<TableRecord>> directory = ReadDirectory(file);
    if (!directory) {
        return false;
    }
    const auto table = [&](const char(&tag)[5]) { return FindTable(file, *directory, Tag(tag)); };
    const std::optional<ByteRange> cmap = table("cmap");
    const std::optional<ByteRange> head = table("head");
    const std::optional<ByteRange> hhea = table("hhea");
    const std::optional<ByteRange> hmtx = table("hmtx");
    const std::optional<ByteRange> maxp = table("maxp");
    if (!cmap || !head || !hhea || !hmtx || !maxp || !head->Has(0, kHeadSize)) {
        return false;
    }
    const std::optional<Metrics> metrics = CheckMetrics(*hhea, *maxp, *hmtx);
    if (!metrics) {
        return false;
    }
    const std::optional<std::vector<int>> glyphs = GlyphsAsked(*cmap, metrics->numGlyphs, scope);
    if (!glyphs || !AdvancesAreSane(*hmtx, ByteRange(*hhea).U16(kHheaNumberOfHMetrics), *glyphs,
                                    metrics->limit)) {
        return false;
    }
    // The UTF-8 path kerns any two glyphs it draws.
    if (scope != Scope::ByteValues &&
        !KerningIsSafe(table("kern"), table("GPOS"), metrics->numGlyphs)) {
        return false;
    }

    // stb_truetype takes the TrueType path whenever a glyf table is present, whatever the
    // file's version tag says.
    if (const std::optional<ByteRange> glyf = table("glyf")) {
        const std::optional<ByteRange> loca = table("loca");
        const int locaFormat = ByteRange(*head).U16(kHeadIndexToLocFormat);
        if (!loca || (locaFormat != kLocaShort && locaFormat != kLocaLong)) {
            return false;
        }
        return TrueTypeGlyphsAreSafe({*glyf, *loca, locaFormat, metrics->numGlyphs, metrics->limit},
                                     *glyphs);
    }
    const std::optional<ByteRange> cff = table("CFF ");
    return cff && CffGlyphsAreSafe(*cff, metrics->limit, *glyphs);
}

} // namespace pinewhistle
