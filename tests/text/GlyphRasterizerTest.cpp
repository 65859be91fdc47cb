// The glyph rasteriser against stb_truetype's own glyph bitmaps, at sizes well above those of
// the text tests, and for windows of the box: every coverage byte equal.
#include "text/GlyphRasterizer.h"

#include "FontFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

class GlyphRasterizerTest : public testing::TestWithParam<const char*> {
protected:
    // The parameter is the font path, so each test runs once per font, with the font loaded afresh
    // into this fixture.
    void SetUp() override { LoadFontFile(GetParam(), font); }

    FontFile font;
};

INSTANTIATE_TEST_SUITE_P(Fonts, GlyphRasterizerTest,
                         testing::Values(ROBOTO_BOLD_FONT, DEJAVU_SANS_FONT, NIMBUS_SANS_OTF_FONT));

} // namespace

TEST_P(GlyphRasterizerTest, WindowsOfLargeGlyphsMatchStbTrueTypesBitmaps)
{
    struct Case {
        const char* name;
        // Fractions of the box, in eighths: first row, rows, first column, columns.
        int firstRow, rows, firstColumn, columns;
    };
    const Case cases[] = {
        {"whole box", 0, 8, 0, 8},
        {"top rows only", 0, 3, 0, 8},
        {"band below rows computed but not kept", 3, 4, 0, 8},
        {"columns in the middle", 0, 8, 2, 3},
        {"bottom-right corner", 5, 3, 6, 2},
    };
    // One rasteriser serves every glyph, size and window, so anything it kept from one call that
    // spoilt the next would show up as a differing byte.
    GlyphRasterizer rasterizer;
    for (const int size : {100, 217}) {
        const float scale = stbtt_ScaleForPixelHeight(&font.info, static_cast<float>(size));
        // A code point the font lacks gets glyph 0 from stb_truetype and is compared as that
        // glyph's shape.
        for (int codePoint = 0x21; codePoint <= 0xFF; ++codePoint) {
            const int glyph = stbtt_FindGlyphIndex(&font.info, codePoint);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBox(&font.info, glyph, scale, scale, &x0, &y0, &x1, &y1);
            const int width = x1 - x0;
            const int height = y1 - y0;
            // A glyph without an outline, such as a no-break space, has an empty box and no pixels
            // to compare.
            if (width <= 0 || height <= 0) {
                continue;
            }
            std::vector<unsigned char> expected(static_cast<std::size_t>(width * height));
            stbtt_MakeGlyphBitmap(&font.info, expected.data(), width, height, width, scale, scale,
                                  glyph);
            // stb_truetype allocates this array. The outline is fetched once per glyph and shared
            // by the windows below.
            stbtt_vertex* vertices = nullptr;
            const int vertexCount = stbtt_GetGlyphShape(&font.info, glyph, &vertices);
            for (const Case& c : cases) {
                // Eighths round down: a box 21 rows high gives the band first row 7 (63 / 8) and
                // 10 rows (84 / 8). At least one row and column remain, and since every first is
                // under eight eighths, the window stays inside even a one-pixel box.
                const GlyphRasterizer::Window window{
                    height * c.firstRow / 8, std::max(1, height * c.rows / 8),
                    width * c.firstColumn / 8, std::max(1, width * c.columns / 8)};
                // Filled with 0xAB rather than zero, so that a pixel the rasteriser fails to write
                // is not mistaken for empty coverage.
                std::vector<unsigned char> ours(
                    static_cast<std::size_t>(window.rows * window.columns), 0xAB);
                rasterizer.Rasterize(vertices, vertexCount, scale, x0, y0, width, window,
                                     ours.data());
                for (int row = 0; row < window.rows; ++row) {
                    for (int col = 0; col < window.columns; ++col) {
                        // The expected bitmap has the stride of the whole box, while ours is
                        // packed to the window's columns. In a box 10 wide, row 1, column 0 of a
                        // window starting at row 7, column 2 is byte 8 * 10 + 2 = 82.
                        const std::size_t at = static_cast<std::size_t>(window.firstRow + row) *
                                                   static_cast<std::size_t>(width) +
                                               static_cast<std::size_t>(window.firstColumn + col);
                        ASSERT_EQ(ours[static_cast<std::size_t>(row * window.columns + col)],
                                  expected[at])
                            << GetParam() << ", " << c.name << ", code point " << codePoint
                            << " at " << size << " px, window pixel (" << col << ", " << row << ")";
                    }
                }
            }
            stbtt_FreeShape(&font.info, vertices);
        }
    }
}

TEST(GlyphRasterizer, OutlineWithoutContoursGivesZeroCoverage)
{
    GlyphRasterizer rasterizer;
    std::vector<unsigned char> coverage(std::size_t{6} * 4, 0xAB);
    // The window is rows 2 to 5 and columns 3 to 8 of a box 10 wide, 24 bytes in all. Each must be
    // overwritten with zero although there is no vertex to read.
    rasterizer.Rasterize(nullptr, 0, 1.0f, 0, 0, 10, {2, 4, 3, 6}, coverage.data());
    for (const unsigned char byte : coverage) {
        ASSERT_EQ(byte, 0);
    }
}
