// The outline reader against stb_truetype's own stbtt_GetGlyphShape: every glyph of two
// TrueType fonts, composites among them, vertex for vertex; CFF outlines are left to
// stb_truetype.
#include "text/GlyphOutline.h"

#include "FontFile.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

using namespace pinewhistle;

namespace {

// The glyph's contour count from its glyf header, negative for a composite; 0 without data.
int ContourCount(const FontFile& font, int glyph)
{
    // Widening each byte to size_t first keeps the shift by 24 below out of an int's sign bit.
    const auto byte = [&font](std::size_t at) { return std::size_t{font.bytes[at]}; };
    const auto loca = static_cast<std::size_t>(font.info.loca);
    const auto index = static_cast<std::size_t>(glyph);
    std::size_t start = 0;
    std::size_t end = 0;
    // Short loca entries store half the offset: bytes 0x01 0x02 are 258 and mean 516. Long entries
    // store it whole in four bytes.
    if (font.info.indexToLocFormat == 0) {
        start = (byte(loca + index * 2) << 8 | byte(loca + index * 2 + 1)) * 2;
        end = (byte(loca + index * 2 + 2) << 8 | byte(loca + index * 2 + 3)) * 2;
    } else {
        const auto u32 = [&byte](std::size_t at) {
            return byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        };
        start = u32(loca + index * 4);
        end = u32(loca + index * 4 + 4);
    }
    // Equal offsets mean an empty glyph, and the bytes at that place would be the next glyph's
    // header.
    if (start == end) {
        return 0;
    }
    const std::size_t at = static_cast<std::size_t>(font.info.glyf) + start;
    // The cast restores the sign, turning 0xFFFF into -1.
    return static_cast<std::int16_t>(byte(at) << 8 | byte(at + 1));
}

} // namespace

TEST(GlyphOutline, EveryTrueTypeGlyphGivesStbTrueTypesVertices)
{
    for (const char* path : {ROBOTO_BOLD_FONT, DEJAVU_SANS_FONT, DEJAVU_SANS_BOLD_FONT}) {
        SCOPED_TRACE(path);
        FontFile font;
        LoadFontFile(path, font);
        // One reader serves all the glyphs of a font, so vertices left over from an earlier glyph
        // would show up as a mismatch.
        GlyphOutline outline;
        int composites = 0;
        for (int glyph = 0; glyph < font.info.numGlyphs; ++glyph) {
            stbtt_vertex* expected = nullptr;
            // stb_truetype allocates the vertices, which stbtt_FreeShape releases below; an empty
            // glyph gives count 0 and leaves the pointer null.
            const int count = stbtt_GetGlyphShape(&font.info, glyph, &expected);
            composites += ContourCount(font, glyph) < 0 ? 1 : 0;
            ASSERT_TRUE(outline.Read(font.info, glyph)) << "glyph " << glyph;
            ASSERT_EQ(outline.Count(), count) << "glyph " << glyph;
            for (int i = 0; i < count; ++i) {
                const stbtt_vertex& ours = outline.Vertices()[i];
                const stbtt_vertex& theirs = expected[i];
                ASSERT_EQ(ours.type, theirs.type) << "glyph " << glyph << ", vertex " << i;
                ASSERT_EQ(ours.x, theirs.x) << "glyph " << glyph << ", vertex " << i;
                ASSERT_EQ(ours.y, theirs.y) << "glyph " << glyph << ", vertex " << i;
                ASSERT_EQ(ours.cx, theirs.cx) << "glyph " << glyph << ", vertex " << i;
                ASSERT_EQ(ours.cy, theirs.cy) << "glyph " << glyph << ", vertex " << i;
            }
            stbtt_FreeShape(&font.info, expected);
        }
        // Without this a font of simple glyphs alone would pass while the composite path went
        // untested.
        EXPECT_GT(composites, 0) << "the font has composite glyphs to compare";
    }
}

TEST(GlyphOutline, CffOutlinesAreLeftToStbTrueType)
{
    FontFile font;
    LoadFontFile(NIMBUS_SANS_OTF_FONT, font);
    GlyphOutline outline;
    // Read returning false is the signal that the caller must take the outline from stb_truetype
    // instead.
    EXPECT_FALSE(outline.Read(font.info, stbtt_FindGlyphIndex(&font.info, 'A')));
}
