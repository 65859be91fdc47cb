// The text rasteriser: exact pixels of the pure pass against stb_truetype's own glyph bitmaps,
// the failure lines, and a real texture upload on the dummy driver.
#include "pinewhistle/text/TextRenderer.h"

#include "RobotoRendererTest.h"
#include "SdlLogCapture.h"
#include "pinewhistle/Engine.h"
#include "pinewhistle/text/FontManager.h"
#include "text/FontRecord.h"
#include "text/TextRasterizer.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace pinewhistle;

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};

// What the layout rules say a font-unit value becomes at a scale.
int Scaled(int units, float scale)
{
    // The cast cuts towards zero and does not round: 1.9 becomes 1 and -1.9 becomes -1.
    return static_cast<int>(static_cast<float>(units) * scale);
}

// The box is relative to the pen on the baseline with y growing downwards, so y0 is negative for a
// glyph that rises above the baseline. x1 and y1 lie just outside the box. Coverage holds one byte
// per pixel, row after row, with no padding.
struct GlyphBox {
    int x0, y0, x1, y1;
    std::vector<unsigned char> coverage;
};

// Asks stb_truetype for one glyph without going through TextRasterizer, which gives the tests an
// independent reference for its pixels.
GlyphBox RasteriseAlone(const stbtt_fontinfo* font, int codePoint, float scale)
{
    GlyphBox box{};
    stbtt_GetCodepointBitmapBox(font, codePoint, scale, scale, &box.x0, &box.y0, &box.x1, &box.y1);
    const int w = box.x1 - box.x0;
    const int h = box.y1 - box.y0;
    // A space has an empty box; its coverage then stays empty and no bitmap is requested.
    if (w > 0 && h > 0) {
        // stb_truetype writes into the caller's memory, so the buffer needs its full w * h bytes
        // before the call.
        box.coverage.resize(static_cast<std::size_t>(w * h));
        // The third size is the stride. Passing w packs the rows tightly, which is what the row *
        // w + col lookup in ExpectSingleGlyph relies on.
        stbtt_MakeCodepointBitmap(font, box.coverage.data(), w, h, w, scale, scale, codePoint);
    }
    return box;
}

// Needs only a font registry and no SDL renderer, because the rasteriser fills a plain bitmap in
// memory.
class TextRasterizerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Hides what LoadFont prints; the capture is ended again before the tests run.
        testing::internal::CaptureStdout();
        ASSERT_TRUE(fonts.LoadFont("Roboto", ROBOTO_BOLD_FONT));
        testing::internal::GetCapturedStdout();
        font = FontRecord::Find(fonts, "Roboto");
    }

    float ScaleFor(int size) const
    {
        return stbtt_ScaleForPixelHeight(font, static_cast<float>(size));
    }

    // Gives the row of the baseline counted from the top of the text. Box rows are relative to it,
    // so it has to be added to y0 to get a bitmap row.
    int Baseline(int size) const
    {
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(font, &ascent, &descent, &lineGap);
        return Scaled(ascent, ScaleFor(size));
    }

    // Truncates each advance by itself, so tests that add several results follow the same rule as
    // the layout.
    int Advance(int codePoint, int size) const
    {
        int advance = 0;
        stbtt_GetCodepointHMetrics(font, codePoint, &advance, nullptr);
        return Scaled(advance, ScaleFor(size));
    }

    TextBitmap Rasterise(const std::string& text, int size, SDL_Color color = kWhite) const
    {
        TextBitmap bitmap;
        // EXPECT rather than ASSERT, because a fatal GoogleTest check can only be used in a
        // function that returns void.
        EXPECT_TRUE(TextRasterizer::Rasterize(*font, text, size, color, bitmap));
        return bitmap;
    }

    // Every pixel of a one-glyph text: the glyph's own bitmap placed at its box, cut at the
    // edges, colour in the top three bytes and coverage as alpha; zero outside the box.
    void ExpectSingleGlyph(const TextBitmap& bitmap, int codePoint, int size, SDL_Color color) const
    {
        const GlyphBox box = RasteriseAlone(font, codePoint, ScaleFor(size));
        const int w = box.x1 - box.x0;
        // Each channel is widened to Uint32 before the shift, since 255 << 24 does not fit a
        // signed int. For {255, 128, 0} the result is 0xFF800000; color.a is left out on purpose,
        // as the low byte belongs to the coverage.
        const Uint32 rgb = Uint32{color.r} << 24 | Uint32{color.g} << 16 | Uint32{color.b} << 8;
        for (int py = 0; py < bitmap.height; ++py) {
            for (int px = 0; px < bitmap.width; ++px) {
                // With x0 = -2, pixel column 0 shows glyph column 2, and the first two columns are
                // the ones cut off.
                const int col = px - box.x0;
                // With a baseline at row 20 and y0 = -15, bitmap row 5 shows the glyph's row 0: 5
                // - 20 + 15.
                const int row = py - Baseline(size) - box.y0;
                // Has to be known before coverage is indexed, as col and row may be negative or
                // past the box.
                const bool inBox = col >= 0 && col < w && row >= 0 && row < box.y1 - box.y0;
                const Uint32 expected =
                    inBox ? rgb | box.coverage[static_cast<std::size_t>(row * w + col)] : 0u;
                ASSERT_EQ(bitmap.pixels[static_cast<std::size_t>(py * bitmap.width + px)], expected)
                    << "at (" << px << ", " << py << ")";
            }
        }
    }

    FontManager fonts;
    const stbtt_fontinfo* font = nullptr;
};

} // namespace

TEST_F(TextRasterizerTest, AdvancesAreTruncatedOneByOneBeforeTheyAreAdded)
{
    // Find a size at which truncating the sum would give a wider text than summing truncated
    // advances, so the rule is actually exercised.
    int advanceUnits = 0;
    stbtt_GetCodepointHMetrics(font, '4', &advanceUnits, nullptr);
    int size = 10;
    // Goes on while both ways of truncating agree. An advance of 10.4 pixels ends the search:
    // three of them make 31.2, cut to 31, while three truncated ones make 30.
    while (static_cast<int>(3.0f * static_cast<float>(advanceUnits) * ScaleFor(size)) ==
           3 * Advance('4', size)) {
        // Raises the size and bounds the search in one step, so a font whose advances never show
        // the difference fails the test and does not loop forever.
        ASSERT_LT(++size, 100);
    }
    EXPECT_EQ(Rasterise("444", size).width, 3 * Advance('4', size)) << "at size " << size;
}

TEST_F(TextRasterizerTest, SizeIsTheSumOfTruncatedAdvancesByTheScaledLineHeight)
{
    const TextBitmap bitmap = Rasterise("144", 24);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(font, &ascent, &descent, &lineGap);
    EXPECT_EQ(bitmap.width, Advance('1', 24) + 2 * Advance('4', 24));
    // The three metrics are added in font units and truncated once. Parts of 20.6 and 5.6 pixels
    // give 26 this way; truncated separately they would give 25.
    EXPECT_EQ(bitmap.height, Scaled(ascent - descent + lineGap, ScaleFor(24)));
    // One word per pixel with no row padding, which the y * width + x lookups in these tests
    // depend on.
    EXPECT_EQ(bitmap.pixels.size(), static_cast<std::size_t>(bitmap.width * bitmap.height));
}

TEST_F(TextRasterizerTest, SingleGlyphsMatchTheirOwnBitmapsExactly)
{
    struct Case {
        const char* name;
        std::string text;
        int size;
        SDL_Color color;
    };
    // Each row aims at one rule: plain placement, bytes above 127, the cut at the left edge, the
    // ignored alpha, and a size where a glyph is only a few pixels.
    const Case cases[] = {
        {"letter a", "a", 24, kWhite},
        {"a-umlaut byte 0xE4 is code point 228", "\xE4", 24, kWhite},
        {"j reaches left of column 0 and is cut", "j", 48, kWhite},
        {"colour alpha is ignored", "W", 30, {255, 128, 0, 64}},
        {"tiny size", "M", 3, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Goes through unsigned char so that "\xE4" is looked up as 228 and not as a negative code
        // point.
        const int codePoint = static_cast<unsigned char>(c.text[0]);
        const TextBitmap bitmap = Rasterise(c.text, c.size, c.color);
        // The text is as wide as the advance, not as the glyph's box, which is why a glyph can
        // reach past its edges.
        EXPECT_EQ(bitmap.width, Advance(codePoint, c.size));
        ExpectSingleGlyph(bitmap, codePoint, c.size, c.color);
    }
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Guards the table above: if this font's j did not start left of the pen, its case would pass
    // without any cut taking place.
    stbtt_GetCodepointBitmapBox(font, 'j', ScaleFor(48), ScaleFor(48), &x0, &y0, &x1, &y1);
    EXPECT_LT(x0, 0) << "the j case must exercise the cut at the left edge";
}

TEST_F(TextRasterizerTest, FullCoverageKeepsTheColourAndUsesCoverageAsAlpha)
{
    const TextBitmap bitmap = Rasterise("W", 30, {255, 128, 0, 64});
    bool sawFull = false;
    for (const Uint32 word : bitmap.pixels) {
        // A word is either untouched or carries exactly 255, 128, 0 in its upper three bytes,
        // however thin the coverage is. Colours are thus not darkened towards the glyph's edge.
        EXPECT_EQ(word == 0 || (word >> 8) == 0xFF8000u, true);
        // The colour passed in has alpha 64, so a low byte of 0xFF can only have come from the
        // coverage.
        sawFull = sawFull || word == 0xFF8000FFu;
    }
    EXPECT_TRUE(sawFull) << "a fully covered pixel is 255, 128, 0 with alpha 255";
}

TEST_F(TextRasterizerTest, SpaceStaysAGapAndTheNextGlyphSitsAtTheMeasuredPen)
{
    const int size = 32;
    const TextBitmap text = Rasterise("a b", size);
    const TextBitmap alone = Rasterise("b", size);
    // The pen for b stands after two separately truncated advances, those of a and of the space.
    const int penB = Advance('a', size) + Advance(' ', size);
    EXPECT_EQ(text.width, penB + Advance('b', size));

    // Only the box is needed from a: its right edge is where the gap begins.
    const GlyphBox a = RasteriseAlone(font, 'a', ScaleFor(size));
    const GlyphBox b = RasteriseAlone(font, 'b', ScaleFor(size));
    for (int y = 0; y < text.height; ++y) {
        // The space's columns, between the boxes of a and b, are untouched.
        for (int x = a.x1; x < penB + b.x0; ++x) {
            ASSERT_EQ(text.pixels[static_cast<std::size_t>(y * text.width + x)], 0u)
                << x << "," << y;
        }
        // b's box is the same as when b stands alone, shifted by the pen.
        for (int x = b.x0; x < b.x1; ++x) {
            ASSERT_EQ(text.pixels[static_cast<std::size_t>(y * text.width + penB + x)],
                      alone.pixels[static_cast<std::size_t>(y * alone.width + x)])
                << x << "," << y;
        }
    }
}

TEST_F(TextRasterizerTest, OnlySpacesGiveAWideTransparentText)
{
    // Spaces have an advance but no pixels, so the text has a width and is still accepted, unlike
    // an empty one.
    const TextBitmap bitmap = Rasterise("    ", 20);
    EXPECT_EQ(bitmap.width, 4 * Advance(' ', 20));
    for (const Uint32 word : bitmap.pixels) {
        ASSERT_EQ(word, 0u);
    }
}

TEST_F(TextRasterizerTest, RefusesTextsWithoutAreaOrBeyondAnIntOfPixels)
{
    struct Case {
        const char* name;
        std::string text;
        int size;
    };
    // The first three rows have no area. The fourth has a plain size and a plain length whose
    // product is too large, and the last is too large through its size alone.
    const Case cases[] = {
        {"empty text", "", 24},
        {"size 0", "abc", 0},
        {"negative size", "abc", -5},
        {"pixel count beyond INT_MAX", std::string(1000, 'W'), 2000},
        {"size INT_MAX", "1", INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextBitmap bitmap;
        // Set to a value no text can have, so that a write before the refusal is noticed.
        bitmap.width = -7;
        EXPECT_FALSE(TextRasterizer::Rasterize(*font, c.text, c.size, kWhite, bitmap));
        EXPECT_EQ(bitmap.width, -7) << "a refused text leaves the output untouched";
        EXPECT_TRUE(bitmap.pixels.empty());
    }
}

TEST_F(TextRasterizerTest, RepeatedCallsGiveIdenticalPixels)
{
    // The escape ends after E4 because u is not a hex digit, so the text holds the single byte for
    // the umlaut.
    const std::string text = "GameScene l\xE4uft!";
    // Two separate bitmaps from the same input: any dependence on an earlier call or on unset
    // memory would show as a difference.
    const TextBitmap first = Rasterise(text, 10);
    const TextBitmap second = Rasterise(text, 10);
    EXPECT_EQ(first.width, second.width);
    EXPECT_EQ(first.height, second.height);
    EXPECT_EQ(first.pixels, second.pixels);
}

using TextRendererTest = RobotoRendererTest;

TEST_F(TextRendererTest, FailuresLogOneLineAndReturnNull)
{
    struct Case {
        const char* name;
        std::string font;
        std::string text;
        int size;
        const char* line;
    };
    // The first row differs from the registered name only in its first letter, so it also pins
    // down that font names are matched by case.
    const Case cases[] = {
        {"unregistered font", "roboto", "144", 24, "Font not found!"},
        {"empty text", "Roboto", "", 24, "Invalid text size"},
        {"size 0", "Roboto", "144", 0, "Invalid text size"},
        {"too many pixels", "Roboto", std::string(1000, 'W'), 2000, "Invalid text size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t logged = log.Messages().size();
        // Two different values, so that swapped or copied outputs would be noticed as well as
        // overwritten ones.
        int w = 11;
        int h = 22;
        EXPECT_EQ(textRenderer.RenderText(c.font, c.text, c.size, kWhite, &w, &h), nullptr);
        // Exactly one more line than before; the check on back() below then surely looks at the
        // line of this case.
        ASSERT_EQ(log.Messages().size(), logged + 1);
        EXPECT_EQ(log.Messages().back(), c.line);
        EXPECT_EQ(w, 11);
        EXPECT_EQ(h, 22);
    }
}

TEST_F(TextRendererTest, TextureCreationFailureLogsSdlsReasonAfterMeasuring)
{
    // Without an SDL renderer the font lookup and the layout still work, so the call gets as far
    // as creating the texture and fails there.
    TextRenderer withoutRenderer(nullptr, &fonts);
    int w = 0;
    int h = 0;
    EXPECT_EQ(withoutRenderer.RenderText("Roboto", "144", 24, kWhite, &w, &h), nullptr);
    ASSERT_EQ(log.Messages().size(), 1u);
    // SDL keeps its last error text until another call changes it, so it is read here before any
    // further SDL call is made.
    EXPECT_EQ(log.Messages()[0], std::string("Failed to create texture: ") + SDL_GetError());
    EXPECT_GT(w, 0) << "the sizes are written before the texture is made";
    EXPECT_GT(h, 0);
}

TEST_F(TextRendererTest, UploadedTextureHoldsTheRasterisedPixels)
{
    int w = 0;
    int h = 0;
    SDL_Texture* first = textRenderer.RenderText("Roboto", "144", 24, kWhite, &w, &h);
    ASSERT_NE(first, nullptr);
    // The same request again while the first texture still exists, so different pointers prove
    // that each call makes a texture of its own that the caller must destroy.
    SDL_Texture* second = textRenderer.RenderText("Roboto", "144", 24, kWhite, &w, &h);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->format, SDL_PIXELFORMAT_RGBA8888);
    EXPECT_EQ(
        SDL_GetNumberProperty(SDL_GetTextureProperties(first), SDL_PROP_TEXTURE_ACCESS_NUMBER, -1),
        SDL_TEXTUREACCESS_STATIC);
    SDL_BlendMode blendMode = SDL_BLENDMODE_INVALID;
    SDL_GetTextureBlendMode(first, &blendMode);
    EXPECT_EQ(blendMode, SDL_BLENDMODE_BLEND) << "SDL's default for a texture with alpha";
    float tw = 0, th = 0;
    SDL_GetTextureSize(first, &tw, &th);
    EXPECT_EQ(tw, static_cast<float>(w));
    EXPECT_EQ(th, static_cast<float>(h));

    // The reference pixels come from the pure pass with the same input, so this test is about the
    // upload and not about glyph shapes.
    TextBitmap expected;
    ASSERT_TRUE(
        TextRasterizer::Rasterize(*FontRecord::Find(fonts, "Roboto"), "144", 24, kWhite, expected));
    // The loops below index expected.pixels with the texture's width, so the two widths must agree
    // first.
    ASSERT_EQ(expected.width, w);

    // White text blended over black: each pixel's grey level is the glyph's coverage. Both
    // textures hold the same pixels.
    for (SDL_Texture* texture : {first, second}) {
        // Cleared for each texture; otherwise the second would be blended over the first and come
        // out brighter at the glyph edges.
        renderer.Clear();
        renderer.DrawTexture(texture, 0, 0, w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int coverage =
                    static_cast<int>(expected.pixels[static_cast<std::size_t>(y * w + x)] & 0xFFu);
                // One level of tolerance for the rounding when the renderer blends.
                ASSERT_NEAR(PixelAt(x, y).r, coverage, 1) << "at (" << x << ", " << y << ")";
            }
        }
    }
    SDL_DestroyTexture(first);
    SDL_DestroyTexture(second);
    EXPECT_TRUE(log.Messages().empty());
}

namespace {

// The texture's own pixel words, copied unblended onto a render target of its format and read
// back.
std::vector<Uint32> TextureWords(SDL_Renderer* sdl, SDL_Texture* texture, int w, int h)
{
    std::vector<Uint32> words;
    SDL_Texture* target =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
    // Drawing goes to the current target, so the copy can only be made once the switch has
    // succeeded.
    if (target == nullptr || !SDL_SetRenderTarget(sdl, target)) {
        ADD_FAILURE() << "no render target: " << SDL_GetError();
        SDL_DestroyTexture(target);
        return words;
    }
    // With blending off, colour and alpha are copied as they are; blended, they would be mixed
    // with what the target holds. The mode stays changed on the texture passed in, so callers
    // should be done drawing with it.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderTexture(sdl, texture, nullptr, nullptr);
    // Reads from the current render target, so it has to happen before the target is reset below.
    SDL_Surface* read = SDL_RenderReadPixels(sdl, nullptr);
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_DestroyTexture(target);
    // The read-back may come in another pixel format. Converting it makes each Uint32 comparable
    // with the words TextBitmap holds.
    SDL_Surface* surface =
        read == nullptr ? nullptr : SDL_ConvertSurface(read, SDL_PIXELFORMAT_RGBA8888);
    SDL_DestroySurface(read);
    if (surface == nullptr) {
        ADD_FAILURE() << "no read-back: " << SDL_GetError();
        return words;
    }
    for (int y = 0; y < h; ++y) {
        // A surface row can be longer than w pixels, so each row is found through the pitch in
        // bytes and only its first w words are taken.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface->pitch);
        words.insert(words.end(), row, row + w);
    }
    SDL_DestroySurface(surface);
    return words;
}

} // namespace

// The renderer keeps its working memory from call to call: no pixel of an earlier, larger or
// differently coloured text may show in a later one, also after a text too large for the kept
// memory has made it start afresh, and in a copy, which starts without any.
TEST_F(TextRendererTest, EachTextHoldsOnlyItsOwnPixelsWhateverCameBefore)
{
    struct Case {
        const char* name;
        std::string text;
        int size;
        SDL_Color color;
    };
    const std::string sentence = "The quick brown fox jumps over the lazy dog, at 48 px.";
    // The order matters: each text follows one that would leave visible traces, such as a small
    // one after a large one, or the same sentence again in another colour.
    const Case cases[] = {
        {"a long sentence", sentence, 48, {255, 128, 0, 255}},
        {"a short text after it", "144", 24, kWhite},
        {"only spaces after glyphs", "    ", 20, kWhite},
        {"more than the kept memory", sentence + sentence, 160, {1, 2, 3, 4}},
        {"a short text after that", "W,q", 31, {18, 52, 86, 120}},
        {"the long sentence again", sentence, 48, kWhite},
    };
    // Copied before the original has drawn anything, then sent through the same cases after it.
    TextRenderer copy = textRenderer;
    for (TextRenderer* drawer : {&textRenderer, &copy}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (drawer == &copy ? ", copy" : ""));
            // A new bitmap for each case, so the reference cannot carry over pixels itself.
            TextBitmap expected;
            ASSERT_TRUE(TextRasterizer::Rasterize(*FontRecord::Find(fonts, "Roboto"), c.text,
                                                  c.size, c.color, expected));
            int w = 0;
            int h = 0;
            SDL_Texture* texture = drawer->RenderText("Roboto", c.text, c.size, c.color, &w, &h);
            ASSERT_NE(texture, nullptr);
            ASSERT_EQ(w, expected.width);
            ASSERT_EQ(h, expected.height);
            const std::vector<Uint32> words =
                TextureWords(renderer.GetSDLRenderer(), texture, w, h);
            // Destroyed before the comparison, because a failing ASSERT leaves the test at once.
            SDL_DestroyTexture(texture);
            // Compares length and content together, so the short result of a failed read-back is
            // caught here too.
            ASSERT_TRUE(words == expected.pixels);
        }
    }
    EXPECT_TRUE(log.Messages().empty());
}

namespace {

// The engine's own text renderer exists before Engine::Init with the registry that always
// exists: measuring needs no renderer, so it answers before start-up, and an unknown name is
// refused with its line instead of a crash.
TEST(EngineTextRenderer, MeasuresBeforeInit)
{
    const SdlLogCapture log;
    testing::internal::CaptureStdout();
    // The engine's registry is not local to this test, so the font gets a name of its own. The
    // result is kept and asserted only once the capture has ended.
    const bool registered = Engine::GetFontManager().LoadFont("Before Init", ROBOTO_BOLD_FONT);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(registered);
    // A separate registry with the same font file supplies the expected sizes, independent of the
    // engine's own objects.
    FontManager fonts;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(fonts.LoadFont("Roboto", ROBOTO_BOLD_FONT));
    testing::internal::GetCapturedStdout();
    int expectedWidth = 0;
    int expectedHeight = 0;
    // A null renderer is enough here, as measuring makes no texture.
    ASSERT_TRUE(TextRenderer(nullptr, &fonts)
                    .MeasureText("Roboto", "Hello, 144!", 24, &expectedWidth, &expectedHeight));

    int width = 0;
    int height = 0;
    EXPECT_TRUE(
        Engine::GetTextRenderer().MeasureText("Before Init", "Hello, 144!", 24, &width, &height));
    EXPECT_EQ(width, expectedWidth);
    EXPECT_EQ(height, expectedHeight);
    EXPECT_FALSE(Engine::GetTextRenderer().MeasureText("Not registered", "x", 24, &width, &height));
    // Covers the whole test: the one line belongs to the unknown name, so the successful
    // measurements logged nothing.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Font not found!"});
}

} // namespace
