// Pictures drawn from the engine's shared pages against raw SDL drawing the same region from a
// texture of the picture's own, on the dummy driver's software renderer; drawing order among
// rectangles, text and packed and unpacked pictures; the plain draw.
#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/graphics/images/ImageManager.h"
#include "pinewhistle/text/FontManager.h"
#include "pinewhistle/text/TextRenderer.h"

#include "BlendCases.h"
#include "ImageDrawCheck.h"
#include "ImageRendererTest.h"
#include "PictureBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

using namespace pinewhistle;

namespace {

using ImageDrawTest = ImageRendererTest;

// Compares the engine's picture drawing with SDL's, mostly through an ImageDrawCheck built on the
// fixture's renderer and images for a 13 × 9 picture. Differences answers a text that is empty
// when the two agree, DifferingPixels a count, and ViaEngine the engine's frame alone, for tests
// that know what it must show. The remaining tests call DrawImage themselves and read single
// pixels back. Draws start from At, which sets the place and leaves all else at ImageDraw's
// defaults, so a test names only what it varies.
ImageDraw At(float x, float y)
{
    ImageDraw how;
    how.x = x;
    how.y = y;
    return how;
}

// Builds the cases from single changes up to all at once, so that a failure in the last one alone
// points at how the settings combine.
std::vector<ImageDrawCase> DrawCases()
{
    std::vector<ImageDrawCase> cases;
    // Takes the draw by value and adds it once for each filter, since the two sample different
    // texels as soon as a draw is scaled or turned.
    const auto add = [&cases](const char* what, ImageDraw how) {
        cases.push_back({what, how, ImageFilter::Nearest});
        cases.push_back({what, how, ImageFilter::Linear});
    };
    add("in its own size", At(10, 20));
    ImageDraw region = At(30, 15);
    region.region = SDL_Rect{3, 2, 8, 5};
    add("a region", region);
    ImageDraw cut = At(30, 15);
    // Only 13 - 10 = 3 columns and 9 - 6 = 3 rows of this region lie inside the picture.
    cut.region = SDL_Rect{10, 6, 50, 50};
    add("a region cut to the picture", cut);
    // Quarter turns carry pixels squarely onto pixels; 33 and -150 degrees do not, and the last
    // also tries a negative turn.
    for (const float degrees : {90.0f, 180.0f, 270.0f, 33.0f, -150.0f}) {
        ImageDraw turned = At(100, 80);
        turned.rotation = degrees;
        // Half of 13 × 9. The origin is given in picture pixels, before scaling.
        turned.origin = {6.5f, 4.5f};
        add("turned about its centre", turned);
    }
    ImageDraw scaled = At(50, 40);
    scaled.scaleX = 3.0f;
    scaled.scaleY = 2.5f;
    add("scaled up", scaled);
    ImageDraw shrunk = At(50, 40);
    // The drawn size becomes 6.5 × 6.75, so the edges fall between target pixels.
    shrunk.scaleX = 0.5f;
    shrunk.scaleY = 0.75f;
    add("scaled down", shrunk);
    ImageDraw mirrored = At(120, 60);
    mirrored.scaleX = -2.0f;
    // Away from the centre, so that mirroring about the wrong point would move the picture and
    // show.
    mirrored.origin = {3.0f, 1.0f};
    add("a negative scale mirrors", mirrored);
    ImageDraw flat = At(120, 60);
    // One axis at zero is enough to leave no area, whatever the other scale is.
    flat.scaleY = 0.0f;
    add("a zero scale draws nothing", flat);
    ImageDraw flipped = At(60, 60);
    flipped.flipX = true;
    flipped.flipY = true;
    flipped.rotation = 45.0f;
    flipped.scaleX = 2.0f;
    flipped.scaleY = 2.0f;
    add("flipped both ways, turned and scaled", flipped);
    ImageDraw tinted = At(5, 5);
    // Each channel gets a different factor, so swapped channels would show, and the alpha of 160
    // makes even opaque pixels blend.
    tinted.tint = {255, 128, 64, 160};
    tinted.scaleX = 4.0f;
    tinted.scaleY = 4.0f;
    add("tinted", tinted);
    ImageDraw everything = At(150.25f, 90.5f);
    everything.region = SDL_Rect{1, 1, 11, 7};
    everything.rotation = 200.0f;
    everything.origin = {2.0f, 3.0f};
    everything.scaleX = 1.7f;
    // The negative scale mirrors vertically and flipX horizontally, so neither cancels the other.
    everything.scaleY = -2.2f;
    everything.flipX = true;
    everything.tint = {200, 255, 100, 220};
    add("region, turn, origin, scale, flip and tint at once", everything);
    return cases;
}

} // namespace

TEST_F(ImageDrawTest, GivesRawSdlsPixelsForEveryWayOfDrawing)
{
    ImageDrawCheck check(renderer, *images, 13, 9);
    for (const ImageDrawCase& c : DrawCases()) {
        SCOPED_TRACE(std::string(c.what) +
                     (c.filter == ImageFilter::Linear ? ", linear" : ", nearest"));
        // Comparing with an empty text makes a failure print what differs.
        EXPECT_EQ(check.Differences(c), "");
    }
}

// Many times the target's size, a draw is cut to what the target shows before SDL sees it: the
// same picture as SDL's own draw of the whole, but for edges between picture pixels that SDL's
// clipping of the whole rounds a few pixels aside.
TEST_F(ImageDrawTest, DrawsFarLargerThanTheTargetAreCutToIt)
{
    ImageDrawCheck check(renderer, *images, 13, 9);
    ImageDraw huge = At(200, 100);
    huge.rotation = 30.0f;
    huge.origin = {6.0f, 4.0f};
    // The picture becomes 2600 × 1800 pixels, turned about a point near its middle that is placed
    // at (200, 100).
    huge.scaleX = 200.0f;
    huge.scaleY = 200.0f;
    ImageDraw hugeFlipped = huge;
    hugeFlipped.flipX = true;
    hugeFlipped.scaleY = -150.0f;
    hugeFlipped.rotation = -100.0f;
    // At 13 × 200 = 2600 wide and 9 × 180 = 1620 high, this one runs from (-2300, -1500) to (300,
    // 120), so only its lower right part can reach the target.
    ImageDraw corner = At(-2300, -1500);
    corner.scaleX = 200.0f;
    corner.scaleY = 180.0f;
    // The width is 13 × 250 = 3250, so before the turn the right edge stands at x -750; ten
    // degrees do not bring it back to the target.
    ImageDraw away = At(-4000, 50);
    away.scaleX = 250.0f;
    away.scaleY = 250.0f;
    away.rotation = 10.0f;
    const ImageDrawCase cases[] = {
        {"scaled 200 times and turned, past every edge", huge},
        {"scaled past every edge, turned and mirrored", hugeFlipped},
        {"scaled, one corner on the target", corner},
        {"scaled, wholly off the target", away},
    };
    const int pixels = kWidth * kHeight;
    for (const ImageDrawCase& c : cases) {
        SCOPED_TRACE(c.what);
        // One pixel in 32, about 3 percent, may differ, which leaves room for shifted edges but
        // not for a misplaced picture.
        EXPECT_LE(check.DifferingPixels(c), pixels / 32);
    }
}

// Scaled 1000 and 10000 times and turned, one picture pixel covers the whole target: it shows
// that pixel's colour (SDL alone took gigabytes for the first and drew nothing for the second).
TEST_F(ImageDrawTest, APicturePixelLargerThanTheTargetFillsIt)
{
    ImageDrawCheck check(renderer, *images, 13, 9);
    ImageDraw one = At(0, 0);
    // The middle pixel of the picture, drawn alone and unturned at a moderate scale. The colour
    // read from it is what the huge draws must show.
    one.region = SDL_Rect{6, 4, 1, 1};
    one.scaleX = static_cast<float>(kWidth);
    one.scaleY = static_cast<float>(kWidth);
    const Rgba expected = check.ViaEngine({"the pixel alone", one}).At(kWidth / 2, kHeight / 2);
    for (const float scale : {1000.0f, 10000.0f}) {
        SCOPED_TRACE(scale);
        ImageDraw huge = At(kWidth / 2.0f, kHeight / 2.0f);
        huge.rotation = 30.0f;
        // The centre of that same pixel (6, 4), put on the target's centre. At scale 1000 the
        // pixel's edges lie 500 pixels from there, whatever the turn.
        huge.origin = {6.5f, 4.5f};
        huge.scaleX = scale;
        huge.scaleY = scale;
        const Frame drawn = check.ViaEngine({"scaled", huge});
        // Opposite corners and the centre: a draw cut too short on either side would leave one of
        // them at the background.
        EXPECT_EQ(drawn.At(0, 0), expected);
        EXPECT_EQ(drawn.At(kWidth / 2, kHeight / 2), expected);
        EXPECT_EQ(drawn.At(kWidth - 1, kHeight - 1), expected);
    }
}

// A place, turn, origin or scale that is no finite number draws nothing.
TEST_F(ImageDrawTest, DrawsOfNoFiniteNumberDrawNothing)
{
    ImageDrawCheck check(renderer, *images, 13, 9);
    // At (-100, -100) the picture ends at (-87, -91), off the target, so this frame is the
    // background just as ViaEngine leaves it.
    const Frame background = check.ViaEngine({"nothing", At(-100, -100)});
    std::vector<std::pair<const char*, ImageDraw>> draws;
    const auto with = [&draws](const char* what, const std::function<void(ImageDraw&)>& change) {
        // Without the change, this draw would cover 52 × 36 pixels from (50, 50). An unchanged
        // background is therefore due to the one bad value.
        ImageDraw how = At(50, 50);
        how.scaleX = 4.0f;
        how.scaleY = 4.0f;
        change(how);
        draws.emplace_back(what, how);
    };
    with("x NaN", [](ImageDraw& how) { how.x = NAN; });
    with("y infinite", [](ImageDraw& how) { how.y = INFINITY; });
    with("a turn of NaN", [](ImageDraw& how) { how.rotation = NAN; });
    with("an infinite turn", [](ImageDraw& how) { how.rotation = INFINITY; });
    with("an origin at infinity", [](ImageDraw& how) { how.origin = {INFINITY, 0}; });
    with("an infinite scale", [](ImageDraw& how) { how.scaleX = INFINITY; });
    for (const auto& [what, how] : draws) {
        SCOPED_TRACE(what);
        EXPECT_EQ(check.ViaEngine({what, how}), background);
    }
}

TEST_F(ImageDrawTest, PlainDrawShowsThePictureInItsOwnSize)
{
    // This picture is never drawn. It is loaded first so that the other is not alone, and a draw
    // reading from the wrong place could show its pixels.
    ASSERT_TRUE(Load("left", 6, 4, 1));
    ASSERT_TRUE(Load("right", 5, 3, 2));
    renderer.Clear();
    renderer.DrawImage(images->Get("right"), 20.0f, 10.0f);
    const RgbaPixels expected = PatternPixels(5, 3, 2);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            SCOPED_TRACE(::testing::Message() << "(" << x << ", " << y << ")");
            const std::size_t p = static_cast<std::size_t>(y * 5 + x) * 4;
            const int alpha = expected[p + 3];
            // Blended over black.
            const Rgba drawn = PixelAt(20 + x, 10 + y);
            // For a channel of 200 at alpha 128 this expects 200 × 128 / 255 = 100. The integer
            // division cuts off what a renderer may round up, hence the tolerance of 1.
            EXPECT_NEAR(drawn.r, expected[p] * alpha / 255, 1);
            EXPECT_NEAR(drawn.g, expected[p + 1] * alpha / 255, 1);
            EXPECT_NEAR(drawn.b, expected[p + 2] * alpha / 255, 1);
        }
    }
    // The first column right of the picture and the first row below it must stay black, which
    // fixes the drawn size at 5 × 3.
    EXPECT_EQ(PixelAt(25, 10), kOpaqueBlack);
    EXPECT_EQ(PixelAt(20, 13), kOpaqueBlack);
}

// Every draw lands in the order of the calls: each one covers the pixel (40, 40) over the last.
TEST_F(ImageDrawTest, DrawsInTheOrderOfTheCalls)
{
    const std::string small = EncodedPng(
        2, 2, RgbaPixels{0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255});
    RgbaPixels largePixels(static_cast<std::size_t>(600 * 2 * 4), 255);
    // Clearing every fourth byte from the first removes red and leaves opaque cyan. The width of
    // 600 keeps this picture off the shared page.
    for (std::size_t p = 0; p < largePixels.size(); p += 4) {
        largePixels[p] = 0;
    }
    const std::string large = EncodedPng(600, 2, largePixels);
    ASSERT_TRUE(images->LoadFromMemory("packed", AsBytes(small)));
    ASSERT_TRUE(images->LoadFromMemory("own", AsBytes(large)));
    FontManager fonts;
    // What LoadFont prints is captured and dropped, to keep it out of the test's output.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(fonts.LoadFont("Roboto", ROBOTO_BOLD_FONT));
    testing::internal::GetCapturedStdout();
    TextRenderer text(renderer.GetSDLRenderer(), &fonts);
    // Scaled by 20, the 2 × 2 picture covers (30, 30) to (69, 69), and the wide one below covers
    // rows 30 to 69 from the left edge; both include (40, 40).
    ImageDraw cover = At(30, 30);
    cover.scaleX = 20.0f;
    cover.scaleY = 20.0f;
    ImageDraw wide = At(0, 30);
    wide.scaleY = 20.0f;

    const Rgba red{255, 0, 0, 255};
    const Rgba blue{0, 0, 255, 255};
    const Rgba cyan{0, 255, 255, 255};
    // White text over cyan lights the red channel; the glyph's edge may be antialiased.
    const Rgba white{255, 255, 255, 255};
    struct Step {
        const char* what;
        std::function<void()> draw;
        Rgba expected;
    };
    // Neighbouring steps differ in colour, so a draw that lands late or underneath leaves the last
    // step's colour at the pixel. The packed picture and the rectangle come again at the end, to
    // show that each also covers the kinds drawn after its first turn.
    const std::vector<Step> steps = {
        {"a rectangle",
         [&] {
             renderer.DrawRect(35, 35, 10, 10, {255, 0, 0, 255});
         },
         red},
        {"a packed picture", [&] { renderer.DrawImage(images->Get("packed"), cover); }, blue},
        {"a picture of its own", [&] { renderer.DrawImage(images->Get("own"), wide); }, cyan},
        {"text",
         [&] {
             text.DrawText("Roboto", Latin1("\xDB"), 60, {255, 255, 255, 255}, 30, 20);
         },
         white},
        {"a packed picture again", [&] { renderer.DrawImage(images->Get("packed"), cover); }, blue},
        {"a rectangle again",
         [&] {
             renderer.DrawRect(35, 35, 10, 10, {255, 0, 0, 255});
         },
         red},
    };
    // Cleared once only: each step has to cover what the steps before it left.
    renderer.Clear();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.draw();
        const Rgba drawn = PixelAt(40, 40);
        if (step.expected == white) {
            // Cyan has no red, so a value above 64 shows the text on top even where the glyph
            // covers the pixel only in part.
            EXPECT_GT(drawn.r, 64) << drawn;
        } else {
            EXPECT_EQ(drawn, step.expected);
        }
    }
}

TEST_F(ImageDrawTest, BlendsEveryModeAsSdlBlendsItsOwnTexture)
{
    ImageDrawCheck check(renderer, *images, 13, 9);
    // The half pixel and the turn give slanted, partly covered edges, and the tint's alpha of 160
    // keeps every source pixel below full opacity, so that the modes have something to blend.
    ImageDraw how = At(20.5f, 10.0f);
    how.rotation = 30.0f;
    how.scaleX = 3.0f;
    how.scaleY = 2.0f;
    how.tint = {200, 180, 255, 160};
    for (const BlendCase& blend : kBlendCases) {
        for (const ImageFilter filter : {ImageFilter::Nearest, ImageFilter::Linear}) {
            SCOPED_TRACE(std::string(blend.name) +
                         (filter == ImageFilter::Linear ? ", linear" : ", nearest"));
            // Each case hands over the engine's mode together with SDL's own, so both sides blend
            // by the same rule.
            EXPECT_EQ(
                check.Differences({"turned, scaled, tinted", how, filter, blend.mode, blend.sdl}),
                "");
        }
    }
}
