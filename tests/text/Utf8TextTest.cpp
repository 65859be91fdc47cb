// The UTF-8 text calls on the dummy driver's software renderer: the byte calls' pixels for
// Latin-1 with kerning off, kerning as stb_truetype reads it, lines, fallback fonts, U+FFFD for
// ill-formed input, empty texts, alpha, and a re-registered font.
#include "pinewhistle/text/TextRenderer.h"

#include "AtlasPixelCheck.h"
#include "RobotoRendererTest.h"
#include "Utf8Text.h"
#include "text/FontRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace pinewhistle;

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};
// Three different channels, so mixed-up colours would show, and a red of 40 leaves room for the
// alpha test to see a brightening.
constexpr SDL_Color kBackground{40, 80, 120, 255};
// The first field is the width a paragraph is wrapped to, left at 0 here. The last turns kerning
// off, which the byte calls do not apply.
constexpr TextOptions kNoKerning{0, TextAlign::Left, false};
// In DejaVu Sans, not in Roboto.
constexpr char32_t kSnowman = 0x2603;
// In no font.
constexpr char32_t kUnassigned = 0x10FFFD;

// Builds texts from code point numbers, so that characters such as an unassigned one need not
// appear in the source.
std::u8string Utf8Of(const std::u32string& codePoints)
{
    std::u8string utf8;
    for (const char32_t c : codePoints) {
        AppendUtf8(utf8, c);
    }
    return utf8;
}

// Gives the largest gap in any colour channel: pixels (10, 200, 0) and (11, 198, 0) give 2. Alpha
// is not compared, and pixels beyond the shorter frame are not looked at.
int MaxDifference(const Frame& a, const Frame& b)
{
    int most = 0;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        most = std::max({most, std::abs(a.pixels[i].r - b.pixels[i].r),
                         std::abs(a.pixels[i].g - b.pixels[i].g),
                         std::abs(a.pixels[i].b - b.pixels[i].b)});
    }
    return most;
}

// Adds a second font and a way to capture frames to the base fixture. Drawn and Rendered put the
// text at the same spot, so their frames can be compared pixel by pixel.
class Utf8TextTest : public RobotoRendererTest {
protected:
    void SetUp() override
    {
        RobotoRendererTest::SetUp();
        Register("DejaVu", DEJAVU_SANS_FONT);
        // Filled in here and not at construction, because it needs the renderer and fonts of the
        // base fixture to be set up.
        check.emplace(renderer.GetSDLRenderer(), fonts, textRenderer, kBackground);
    }

    Frame Drawn(const std::string& font, Utf8View text, int size, SDL_Color color,
                const TextOptions& options = {})
    {
        // Starts from the plain background each time, so a frame depends only on the text drawn
        // last.
        check->ClearToBackground();
        EXPECT_TRUE(textRenderer.DrawText(font, text, size, color, 3, 5, options));
        return check->Capture();
    }

    Frame Rendered(const std::string& font, std::u8string_view text, int size,
                   const TextOptions& options = {})
    {
        check->ClearToBackground();
        int w = 0;
        int h = 0;
        SDL_Texture* texture = textRenderer.RenderText(font, text, size, kWhite, &w, &h, options);
        EXPECT_NE(texture, nullptr);
        // The same offset of 3, 5 as in Drawn, at the texture's own size, so nothing is scaled.
        const SDL_FRect target{3, 5, static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderTexture(renderer.GetSDLRenderer(), texture, nullptr, &target);
        SDL_DestroyTexture(texture);
        return check->Capture();
    }

    std::pair<int, int> Measured(const std::string& font, Utf8View text, int size,
                                 const TextOptions& options = {})
    {
        // Starts at -1 in both places, which no measurement gives, so an output left unwritten
        // stands out.
        std::pair<int, int> box{-1, -1};
        EXPECT_TRUE(textRenderer.MeasureText(font, text, size, &box.first, &box.second, options));
        return box;
    }

    float Scale(const std::string& font, int size)
    {
        return stbtt_ScaleForPixelHeight(FontRecord::Find(fonts, font), static_cast<float>(size));
    }

    // Optional because it can only be made once SetUp has a renderer to give it.
    std::optional<AtlasPixelCheck> check;
};

TEST_F(Utf8TextTest, GivesTheBytePathsPixelsForLatin1WithKerningOff)
{
    // The 224 values from 0x20 to 0xFF split into eight texts of 28, short enough to stay on one
    // line and to narrow down a failure.
    constexpr int kPerText = 28;
    for (int first = 0x20; first <= 0xFF; first += kPerText) {
        std::string bytes;
        for (int value = first; value < first + kPerText && value <= 0xFF; ++value) {
            bytes.push_back(static_cast<char>(value));
        }
        SCOPED_TRACE("code points from " + std::to_string(first));
        // The same code points in the other encoding: the byte 0xE4 becomes the two bytes 0xC3
        // 0xA4.
        const std::u8string utf8 = Utf8OfLatin1(bytes);

        check->ClearToBackground();
        ASSERT_TRUE(textRenderer.DrawText("Roboto", Latin1(bytes), 16, kWhite, 3, 5));
        EXPECT_EQ(Drawn("Roboto", utf8, 16, kWhite, kNoKerning), check->Capture()) << "DrawText";
        check->ClearToBackground();
        int w = 0;
        int h = 0;
        SDL_Texture* texture = textRenderer.RenderText("Roboto", bytes, 16, kWhite, &w, &h);
        ASSERT_NE(texture, nullptr);
        const SDL_FRect target{3, 5, static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderTexture(renderer.GetSDLRenderer(), texture, nullptr, &target);
        SDL_DestroyTexture(texture);
        // Stored before Rendered is called, as that clears the target and draws again.
        const Frame byteTexture = check->Capture();
        EXPECT_EQ(Rendered("Roboto", utf8, 16, kNoKerning), byteTexture) << "RenderText";
        EXPECT_EQ(Measured("Roboto", utf8, 16, kNoKerning), (std::pair{w, h}));
    }
}

TEST_F(Utf8TextTest, KernsKnownPairsAsStbTrueTypeReadsThem)
{
    constexpr int kSize = 48;
    const stbtt_fontinfo* roboto = FontRecord::Find(fonts, "Roboto");
    for (const char* pair : {"AV", "To", "Wa"}) {
        SCOPED_TRACE(pair);
        // In font units; a negative value moves the second glyph closer to the first.
        const int units = stbtt_GetCodepointKernAdvance(roboto, pair[0], pair[1]);
        ASSERT_LT(units, 0) << "the pair should be tightened";
        // Kerning is rounded to the nearest pixel, while advances are truncated: -2.6 becomes -3
        // here, not -2.
        const auto expected =
            static_cast<int>(std::lround(static_cast<float>(units) * Scale("Roboto", kSize)));
        const std::string text = pair;
        // Both texts have the same advances, so the difference of the widths leaves the kerning
        // alone.
        EXPECT_EQ(Measured("Roboto", text, kSize).first -
                      Measured("Roboto", text, kSize, kNoKerning).first,
                  expected);
    }
}

TEST_F(Utf8TextTest, TakesWhatTheFontLacksFromItsFallbackOnTheSameBaseline)
{
    constexpr int kSize = 40;
    // Index 0 is the font's missing glyph, so this makes sure that Roboto really needs help with
    // the snowman.
    ASSERT_EQ(stbtt_FindGlyphIndex(FontRecord::Find(fonts, "Roboto"), static_cast<int>(kSnowman)),
              0);
    const int snowman =
        stbtt_FindGlyphIndex(FontRecord::Find(fonts, "DejaVu"), static_cast<int>(kSnowman));
    ASSERT_NE(snowman, 0);
    const std::u8string text = Utf8Of(std::u32string{kSnowman});
    // An empty text still has the height of one line, which gives Roboto's line height for the
    // check below.
    const std::pair<int, int> alone = Measured("Roboto", u8"", kSize);

    // The first name is not registered, so the lookup must pass over it and go on to DejaVu.
    fonts.SetFallbacks("Roboto", {"NotRegistered", "DejaVu"});
    // The width follows the font that supplies the glyph, the height stays that of the font asked
    // for.
    EXPECT_EQ(Measured("Roboto", text, kSize),
              (std::pair{Measured("DejaVu", text, kSize).first, alone.second}));
    const Frame frame = Drawn("Roboto", text, kSize, kWhite);
    const Frame own = Drawn("DejaVu", text, kSize, kWhite);
    const auto baselineOf = [&](const std::string& font) {
        int ascent = 0;
        stbtt_GetFontVMetrics(FontRecord::Find(fonts, font), &ascent, nullptr, nullptr);
        return static_cast<int>(static_cast<float>(ascent) * Scale(font, kSize));
    };
    // Positive when Roboto's baseline lies lower than DejaVu's, and then the glyph must appear
    // that many rows further down.
    const int shift = baselineOf("Roboto") - baselineOf("DejaVu");
    int differing = 0;
    int lit = 0;
    // Limits the rows so that y - shift stays inside the other frame. With a shift of 3, rows 3 to
    // the end are compared with rows 0 onwards; with -3, the last three rows are left out.
    for (int y = std::max(0, shift); y < frame.height + std::min(0, shift); ++y) {
        for (int x = 0; x < frame.width; ++x) {
            differing += frame.At(x, y) != own.At(x, y - shift) ? 1 : 0;
            // The corner pixel is background, because the text starts at 3, 5. The count shows
            // that a glyph was drawn, since two blank frames would match as well.
            lit += frame.At(x, y) != frame.At(0, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 100);
    EXPECT_EQ(differing, 0) << "DejaVu's glyph moved onto Roboto's baseline";

    fonts.SetFallbacks("Roboto", {});
    EXPECT_NE(Drawn("Roboto", text, kSize, kWhite), frame) << "without fallback: Roboto's own";
}

TEST_F(Utf8TextTest, DrawsTheMissingGlyphForACodePointNoFontHas)
{
    constexpr int kSize = 30;
    fonts.SetFallbacks("Roboto", {"DejaVu"});
    int missingAdvance = 0;
    // Glyph 0 of the font asked for, not of the fallback, is what a character unknown to both must
    // be drawn with.
    stbtt_GetGlyphHMetrics(FontRecord::Find(fonts, "Roboto"), 0, &missingAdvance, nullptr);
    const std::u8string text = Utf8Of(std::u32string{kUnassigned, kUnassigned});
    // Truncated once per glyph and then doubled, with kerning off so that nothing else enters the
    // width.
    EXPECT_EQ(Measured("Roboto", text, kSize, kNoKerning).first,
              2 * static_cast<int>(static_cast<float>(missingAdvance) * Scale("Roboto", kSize)));
    Drawn("Roboto", text, kSize, kWhite);
    // A missing glyph is ordinary output and not a failure, so nothing is logged.
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(Utf8TextTest, DrawsIllFormedInputAsReplacementCharacters)
{
    // Bytes that cannot start or continue a sequence are replaced one by one: C0 AF gives two, ED
    // A0 80 three. The cut-off E2 82 is a valid beginning and gives one. The literal is split
    // because "\xAFb" would be read as one longer escape.
    EXPECT_EQ(Drawn("Roboto",
                    "a\xC0\xAF"
                    "b\xED\xA0\x80\xE2\x82",
                    24, kWhite),
              Drawn("Roboto", u8"a\uFFFD\uFFFDb\uFFFD\uFFFD\uFFFD\uFFFD", 24, kWhite));
}

TEST_F(Utf8TextTest, EmptyTextDrawsNothingAndSaysNothing)
{
    const Frame empty = Drawn("Roboto", u8"", 24, kWhite);
    check->ClearToBackground();
    EXPECT_EQ(empty, check->Capture());
    EXPECT_EQ(Measured("Roboto", u8"", 24).first, 0);
    // An empty text is as high as a line with a letter, so layouts can use it to ask for the line
    // height.
    EXPECT_EQ(Measured("Roboto", u8"", 24).second, Measured("Roboto", u8"x", 24).second);
    EXPECT_TRUE(log.Messages().empty());
    int w = -1;
    int h = -1;
    // Only this call refuses an empty text, as there can be no texture without area; drawing and
    // measuring it succeeded above without a line.
    EXPECT_EQ(textRenderer.RenderText("Roboto", u8"", 24, kWhite, &w, &h), nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Invalid text size"});
}

struct RefusalCase {
    const char* what;
    std::string font;
    int size;
    const char* line;
};

TEST_F(Utf8TextTest, RefusesWhatTheByteCallsRefuseWithTheirLine)
{
    const std::vector<RefusalCase> cases = {
        {"unknown font", "Nope", 24, "Font not found!"},
        {"size 0", "Roboto", 0, "Invalid text size"},
        {"negative size", "Roboto", -3, "Invalid text size"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so its list starts empty and holds just the lines of the
        // three calls below.
        SdlLogCapture lines;
        int w = -1;
        int h = -1;
        EXPECT_FALSE(textRenderer.DrawText(c.font, u8"ab", c.size, kWhite, 0, 0));
        EXPECT_FALSE(textRenderer.MeasureText(c.font, u8"ab", c.size, &w, &h));
        EXPECT_EQ(textRenderer.RenderText(c.font, u8"ab", c.size, kWhite, &w, &h), nullptr);
        EXPECT_EQ(w, -1);
        // One copy of the line for each of the three calls, so a silent call or a doubled line
        // fails.
        EXPECT_EQ(lines.Messages(), std::vector<std::string>(3, c.line));
    }
}

TEST_F(Utf8TextTest, HonoursTheColoursAlpha)
{
    // The red channel is enough: white text can only raise it, and the background has its lowest
    // value there.
    const auto brightest = [](const Frame& frame) {
        int most = 0;
        for (const Rgba& pixel : frame.pixels) {
            most = std::max<int>(most, pixel.r);
        }
        return most;
    };
    const SDL_Color halfWhite{255, 255, 255, 128};
    const int background = kBackground.r;
    // 40 + 215 * 128 / 255 = 147. Multiplying first matters, as 128 / 255 is 0 in integers.
    const int expected = background + (255 - background) * 128 / 255;
    EXPECT_NEAR(brightest(Drawn("Roboto", u8"Fade", 40, halfWhite)), expected, 2);
    check->ClearToBackground();
    ASSERT_TRUE(textRenderer.DrawText("Roboto", Latin1("Fade"), 40, halfWhite, 3, 5));
    EXPECT_EQ(brightest(check->Capture()), 255) << "the byte call keeps ignoring alpha";
}

TEST_F(Utf8TextTest, WrapsAndCentresAParagraphWithinTheWidth)
{
    const std::u8string paragraph = u8"Ελληνικά und Привет: naïve — 50 € for a wrapped line";
    const TextOptions centred{200, TextAlign::Center, true};
    const std::pair<int, int> box = Measured("Roboto", paragraph, 20, centred);
    const int lineHeight = Measured("Roboto", u8"", 20).second;
    // The box is as wide as the wrap width, not as the widest line, since the lines are centred
    // within it.
    EXPECT_EQ(box.first, 200);
    EXPECT_GE(box.second, 3 * lineHeight);
    // The height is a whole number of lines, with nothing added between them.
    EXPECT_EQ(box.second % lineHeight, 0);

    const Frame frame = Drawn("Roboto", paragraph, 20, kWhite, centred);
    int leftmost = frame.width;
    int rightmost = -1;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (frame.At(x, y) != frame.At(0, 0)) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
    }
    // The text is drawn at x = 3, so its pixels must fall in columns 3 to 202.
    EXPECT_GE(leftmost, 3);
    EXPECT_LT(rightmost, 3 + 200);
}

TEST_F(Utf8TextTest, DrawsARegisteredFontAnewAfterReRegistration)
{
    const std::u8string text = u8"Ab Привет";
    const Frame roboto = Drawn("Roboto", text, 32, kWhite);
    // Puts another font under the name that was just drawn with, so glyphs kept from the old one
    // would give the old picture.
    Register("Roboto", DEJAVU_SANS_FONT);
    const Frame dejaVu = Drawn("Roboto", text, 32, kWhite);
    EXPECT_NE(dejaVu, roboto);
    // Both ways of drawing must show the new font. One level per channel is allowed, as the
    // texture goes through a blend of its own.
    EXPECT_LE(MaxDifference(Rendered("Roboto", text, 32), dejaVu), 1);
}

// FNV-1a over the frame's channels.
std::uint64_t Fingerprint(const Frame& frame)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const Rgba& pixel : frame.pixels) {
        for (const Uint8 channel : {pixel.r, pixel.g, pixel.b, pixel.a}) {
            // XOR first, then the multiplication, which wraps modulo 2^64 by the rules for
            // unsigned integers. The order of pixels and channels therefore counts; the frame's
            // width and height do not enter.
            hash = (hash ^ channel) * 1099511628211ull;
        }
    }
    return hash;
}

// A text and the hash its frame must have; any intended change to layout, fonts, size or
// background colour changes the hash too.
struct PlatformCase {
    const char* what;
    std::u8string text;
    std::uint64_t linux;
};

// The fingerprints are those of the Linux build; the Windows build under Wine runs this suite
// too and must draw the same pixels.
TEST_F(Utf8TextTest, DrawsTheSamePixelsOnEveryPlatform)
{
    // The Greek case contains a snowman, which Roboto lacks, so the fallback is part of what is
    // compared.
    fonts.SetFallbacks("Roboto", {"DejaVu"});
    const std::vector<PlatformCase> cases = {
        {"a Greek line with a fallback glyph", u8"Ελληνικά ☃ γλώσσα", 11743996577568365250ull},
        {"a kerned Latin line", u8"AVAST Wave To Yo", 282563989385310799ull},
    };
    for (const PlatformCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A hash leaves no tolerance: one channel off by a single level is enough to fail, unlike
        // the comparison through MaxDifference.
        EXPECT_EQ(Fingerprint(Drawn("Roboto", c.text, 32, kWhite)), c.linux);
    }
}

} // namespace
