// Renderer against real SDL: the dummy video driver's software renderer, read back pixel by pixel.
#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/graphics/Camera2D.h"

#include "BlendCases.h"
#include "DummyRendererTest.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace pinewhistle;

using RendererTest = DummyRendererTest;

TEST_F(RendererTest, ClearFillsOpaqueBlackAndLeavesTheDrawColourBlack)
{
    // An unusual colour first, so that the black read at the end can come from nothing but Clear.
    SDL_SetRenderDrawColor(renderer.GetSDLRenderer(), 10, 20, 30, 40);
    renderer.Clear();
    EXPECT_EQ(PixelAt(0, 0), kOpaqueBlack);
    EXPECT_EQ(PixelAt(199, 99), kOpaqueBlack);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer.GetSDLRenderer(), &r, &g, &b, &a);
    EXPECT_EQ((Rgba{r, g, b, a}), kOpaqueBlack);
}

TEST_F(RendererTest, ClearWithAColourFillsTheWholeTargetAndKeepsTheColour)
{
    // Leaves bars at x 0 to 99 and 300 to 399, which a clear confined to the picture would miss.
    SDL_SetRenderLogicalPresentation(renderer.GetSDLRenderer(), 100, 100,
                                     SDL_LOGICAL_PRESENTATION_LETTERBOX);
    renderer.Clear({20, 140, 60, 255});
    // Read in window pixels: the bars are cleared too.
    SDL_SetRenderLogicalPresentation(renderer.GetSDLRenderer(), 0, 0,
                                     SDL_LOGICAL_PRESENTATION_DISABLED);
    // One point in the left bar, one in the picture and one in the right bar's last corner.
    EXPECT_EQ(PixelAt(0, 0), (Rgba{20, 140, 60, 255}));
    EXPECT_EQ(PixelAt(200, 100), (Rgba{20, 140, 60, 255}));
    EXPECT_EQ(PixelAt(399, 199), (Rgba{20, 140, 60, 255}));
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer.GetSDLRenderer(), &r, &g, &b, &a);
    EXPECT_EQ((Rgba{r, g, b, a}), (Rgba{20, 140, 60, 255}));
}

TEST_F(RendererTest, PresentPaintsTheBarsRoundALogicalPresentationInTheBarColour)
{
    // The window is 400 x 200. Letterboxed, 100 x 100 takes x 100 to 299; at an integer scale
    // of 2, 150 x 90 takes x 50 to 349 and y 10 to 189; stretched, it takes everything.
    const SDL_Color area{30, 60, 90, 255};
    // Far from the area's colour, so a pixel from the wrong side of an edge cannot pass.
    const SDL_Color bars{200, 10, 10, 255};
    // A window pixel and whether it belongs to the picture or to a bar. The probes sit in pairs on
    // both sides of an edge where there is one.
    struct Probe {
        int x, y;
        bool inArea;
    };
    struct Case {
        const char* name;
        int width, height;
        SDL_RendererLogicalPresentation mode;
        std::vector<Probe> probes;
    };
    // The edges follow from the scale. Letterbox takes the smaller of 400 / 100 and 200 / 100, so
    // 2, and (400 - 200) / 2 = 100 is left on each side. The integer scale rounds 200 / 90 down to
    // 2, giving 300 x 180 with 50 left at the sides and 10 above and below.
    const Case cases[] = {
        {"letterbox",
         100,
         100,
         SDL_LOGICAL_PRESENTATION_LETTERBOX,
         {{99, 50, false}, {100, 0, true}, {299, 199, true}, {300, 50, false}, {399, 199, false}}},
        {"integer scale",
         150,
         90,
         SDL_LOGICAL_PRESENTATION_INTEGER_SCALE,
         {{49, 100, false}, {50, 10, true}, {200, 9, false}, {349, 189, true}, {200, 190, false}}},
        {"stretch: no bars",
         100,
         100,
         SDL_LOGICAL_PRESENTATION_STRETCH,
         {{0, 0, true}, {399, 199, true}}},
        {"none: no bars",
         0,
         0,
         SDL_LOGICAL_PRESENTATION_DISABLED,
         {{0, 0, true}, {399, 199, true}}},
    };
    renderer.SetBarColor(bars);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        SDL_SetRenderLogicalPresentation(renderer.GetSDLRenderer(), row.width, row.height,
                                         row.mode);
        // Clear fills the bars with the area's colour as well, so a bar that Present leaves
        // unpainted shows up as the wrong colour.
        renderer.Clear(area);
        renderer.Present();
        // The software renderer presents into the window's surface.
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        // Ends the test here, since the probes below would read from a null surface.
        ASSERT_NE(shown, nullptr) << SDL_GetError();
        for (const Probe& probe : row.probes) {
            SCOPED_TRACE(testing::Message() << "(" << probe.x << ", " << probe.y << ")");
            const SDL_Color expected = probe.inArea ? area : bars;
            Rgba c;
            ASSERT_TRUE(SDL_ReadSurfacePixel(shown, probe.x, probe.y, &c.r, &c.g, &c.b, &c.a));
            EXPECT_EQ(c, (Rgba{expected.r, expected.g, expected.b, expected.a}));
        }
    }
}

TEST_F(RendererTest, PresentingBarsLeavesTheRenderersStateAsItWas)
{
    SDL_Renderer* sdl = renderer.GetSDLRenderer();
    renderer.SetBarColor({200, 10, 10, 255});
    SDL_SetRenderLogicalPresentation(sdl, 100, 100, SDL_LOGICAL_PRESENTATION_LETTERBOX);
    // Clip, scale, draw colour and blend mode all get values other than SDL's defaults, so state
    // that was put back can be told from state that was merely reset.
    const SDL_Rect clip{10, 20, 30, 40};
    SDL_SetRenderClipRect(sdl, &clip);
    SDL_SetRenderScale(sdl, 2.0f, 0.5f);
    SDL_SetRenderDrawColor(sdl, 1, 2, 3, 4);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_ADD);
    // Painting the bars needs a viewport, clip, scale and colour of its own, so what was set above
    // has to be put back afterwards.
    renderer.Present();

    int width = 0;
    int height = 0;
    // Starts as a value other than the expected one, so that a query that wrote nothing would fail
    // the check.
    SDL_RendererLogicalPresentation mode = SDL_LOGICAL_PRESENTATION_DISABLED;
    SDL_GetRenderLogicalPresentation(sdl, &width, &height, &mode);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 100);
    EXPECT_EQ(mode, SDL_LOGICAL_PRESENTATION_LETTERBOX);
    // Putting the viewport back as an explicit rectangle would look right now but would stay that
    // size when the window changes, so being unset has to be restored as well.
    EXPECT_FALSE(SDL_RenderViewportSet(sdl)) << "an unset viewport goes on following the window";
    SDL_Rect clipAfter{};
    EXPECT_TRUE(SDL_RenderClipEnabled(sdl));
    SDL_GetRenderClipRect(sdl, &clipAfter);
    EXPECT_TRUE(SDL_RectsEqual(&clipAfter, &clip));
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    SDL_GetRenderScale(sdl, &scaleX, &scaleY);
    EXPECT_EQ(scaleX, 2.0f);
    EXPECT_EQ(scaleY, 0.5f);
    Rgba color;
    SDL_GetRenderDrawColor(sdl, &color.r, &color.g, &color.b, &color.a);
    EXPECT_EQ(color, (Rgba{1, 2, 3, 4}));
    SDL_BlendMode blendMode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(sdl, &blendMode);
    EXPECT_EQ(blendMode, SDL_BLENDMODE_ADD);

    // The other half of the rule: a viewport that was set must come back with the same rectangle,
    // not as unset.
    const SDL_Rect viewport{5, 6, 50, 60};
    SDL_SetRenderViewport(sdl, &viewport);
    renderer.Present();
    SDL_Rect viewportAfter{};
    SDL_GetRenderViewport(sdl, &viewportAfter);
    EXPECT_TRUE(SDL_RectsEqual(&viewportAfter, &viewport)) << "a set viewport stays set";
}

TEST_F(RendererTest, DrawRectFillsExactlyItsRectangle)
{
    renderer.Clear();
    renderer.DrawRect(10, 20, 100, 50, {255, 255, 255, 255});
    // The right and bottom edges are exclusive: 10 + 100 = 110 and 20 + 50 = 70, so (109, 69) is
    // the last pixel inside. The four black probes lie one step outside, one for each side.
    EXPECT_EQ(PixelAt(10, 20), kOpaqueWhite);
    EXPECT_EQ(PixelAt(109, 69), kOpaqueWhite);
    EXPECT_EQ(PixelAt(9, 20), kOpaqueBlack);
    EXPECT_EQ(PixelAt(10, 19), kOpaqueBlack);
    EXPECT_EQ(PixelAt(110, 69), kOpaqueBlack);
    EXPECT_EQ(PixelAt(109, 70), kOpaqueBlack);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer.GetSDLRenderer(), &r, &g, &b, &a);
    EXPECT_EQ((Rgba{r, g, b, a}), kOpaqueWhite) << "the draw colour stays the rectangle's";

    renderer.Clear();
    EXPECT_EQ(PixelAt(50, 50), kOpaqueBlack) << "Clear sets the colour back to black first";
}

TEST_F(RendererTest, DrawRectPassesColourChannelsInOrder)
{
    renderer.Clear();
    // Three different channel values, so that two swapped ones would show.
    renderer.DrawRect(0, 0, 4, 4, {200, 100, 50, 255});
    EXPECT_EQ(PixelAt(1, 1), (Rgba{200, 100, 50, 255}));
}

TEST_F(RendererTest, DrawTextureStretchesTheWholeTexture)
{
    // A 40 x 24 texture: left half red, right half green.
    SDL_Texture* texture = SDL_CreateTexture(renderer.GetSDLRenderer(), SDL_PIXELFORMAT_RGBA8888,
                                             SDL_TEXTUREACCESS_STATIC, 40, 24);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    // Linear scaling would mix red and green at the middle, and the exact colours on both sides of
    // it could not be tested.
    SDL_SetTextureScaleMode(texture, SDL_SCALEMODE_NEAREST);
    std::vector<Uint32> pixels(40 * 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 40; ++x) {
            // RGBA8888 is a packed format with red in the highest byte and alpha in the lowest, so
            // both values are opaque.
            pixels[static_cast<std::size_t>(y * 40 + x)] = x < 20 ? 0xFF0000FFu : 0x00FF00FFu;
        }
    }
    // The last argument is the length of a row in bytes: 40 pixels of 4 bytes, 160.
    ASSERT_TRUE(SDL_UpdateTexture(texture, nullptr, pixels.data(), 40 * 4));

    renderer.Clear();
    // Twice the width and the same height: the colour edge moves from column 20 to 40, and x = 80
    // is the first column outside.
    renderer.DrawTexture(texture, 0, 0, 80, 24);
    EXPECT_EQ(PixelAt(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(39, 23), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(40, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(79, 23), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(80, 0), kOpaqueBlack);
    SDL_DestroyTexture(texture);
}

// A texture of the caller's: blended as the renderer's mode says (against raw SDL drawing it in
// SDL's mode of that name), placed and zoomed through the camera, its own modulation kept.
TEST_F(RendererTest, DrawTextureFollowsTheBlendModeAndTheCamera)
{
    SDL_Renderer* sdl = renderer.GetSDLRenderer();
    SDL_Texture* texture =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    SDL_SetTextureScaleMode(texture, SDL_SCALEMODE_NEAREST);
    // One translucent colour throughout (alpha 0x96, 150 of 255), so the blend modes can differ
    // and the position of the probe inside the square does not matter.
    const std::vector<Uint32> pixels(16, 0xE05A2896u);
    ASSERT_TRUE(SDL_UpdateTexture(texture, nullptr, pixels.data(), 4 * 4));
    // Set once, before the loop. If DrawTexture reset the modulation, the green in its result
    // would be about twice what the caller asked for.
    SDL_SetTextureColorMod(texture, 255, 128, 255);
    for (const BlendCase& blend : kBlendCases) {
        SCOPED_TRACE(blend.name);
        renderer.Clear({60, 120, 200, 255});
        renderer.SetBlendMode(blend.mode);
        renderer.DrawTexture(texture, 10, 10, 8, 8);
        renderer.SetBlendMode(BlendMode::Alpha);
        // Taken before the clear below wipes the engine's result.
        const Rgba engine = PixelAt(12, 12);
        renderer.Clear({60, 120, 200, 255});
        // The raw draw gets its blend mode explicitly, so it does not depend on what DrawTexture
        // left on the texture.
        SDL_SetTextureBlendMode(texture, blend.sdl);
        const SDL_FRect dst{10, 10, 8, 8};
        SDL_RenderTexture(sdl, texture, nullptr, &dst);
        EXPECT_EQ(engine, PixelAt(12, 12));
    }
    Camera2D camera;
    // The camera maps a point p to (p - position) * zoom + origin: x is (110 - 100) * 2 + 200 =
    // 220 and y is (60 - 50) * 2 + 100 = 120. The 4 x 4 texture becomes 8 x 8, 64 pixels.
    camera.SetPosition({100.0f, 50.0f});
    camera.SetOrigin({200.0f, 100.0f});
    camera.SetZoom(2.0f);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    renderer.SetBlendMode(BlendMode::None);
    renderer.SetCamera(camera);
    renderer.Clear();
    renderer.DrawTexture(texture, 110, 60, 4, 4);
    renderer.ResetDrawState();
    EXPECT_EQ(LitPixelsIn(220, 120, 8, 8), 64) << "at (220, 120), twice as large";
    // The first count finds the square where it belongs; the second, over the whole window, shows
    // that nothing was lit elsewhere.
    EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), 64);
    SDL_DestroyTexture(texture);
}

// A batch of triangles as given, or nothing at all for one SDL could not take or would not show.
TEST_F(RendererTest, DrawGeometryDrawsItsTrianglesOrNothing)
{
    const SDL_FColor white{1, 1, 1, 1};
    // Four corners clockwise from the top left, 10 pixels to a side.
    const auto square = [&](float x, float y) {
        return std::vector<SDL_Vertex>{{{x, y}, white, {}},
                                       {{x + 10, y}, white, {}},
                                       {{x + 10, y + 10}, white, {}},
                                       {{x, y + 10}, white, {}}};
    };
    // Two triangles that share the diagonal from corner 0 to corner 2 and together make the
    // square.
    const std::vector<int> fan{0, 1, 2, 0, 2, 3};
    struct Case {
        const char* name;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        int lit;
    };
    std::vector<SDL_Vertex> noNumber = square(20, 20);
    // One bad corner out of four; the whole batch must then be dropped, including the triangle's
    // other corners.
    noNumber[2].position.x = std::numeric_limits<float>::quiet_NaN();
    // The square lights 10 * 10 = 100 pixels. Its first triangle alone lights 10 + 9 + ... + 1 =
    // 55, the pixels on the diagonal counted. Index 4 is one past the four vertices, 0 to 3, and
    // leaves even the batch's good corners undrawn.
    const Case cases[] = {
        {"a square", square(20, 20), fan, 100},
        {"in threes without indices",
         {square(20, 20)[0], square(20, 20)[1], square(20, 20)[2]},
         {},
         55},
        {"an index past the vertices", square(20, 20), {0, 1, 4}, 0},
        {"a corner of no number", noNumber, fan, 0},
        {"wholly outside", square(900, 20), fan, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.Clear();
        // A null texture means the vertices' own colours are drawn.
        renderer.DrawGeometry(nullptr, c.vertices, c.indices);
        EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), c.lit);
    }
    Camera2D camera;
    // With zoom 2 the square at 20 lands at 40 and measures 20 x 20, hence 400 pixels.
    camera.SetZoom(2.0f);
    renderer.SetCamera(camera);
    renderer.Clear();
    renderer.DrawGeometry(nullptr, square(20, 20), fan);
    renderer.ClearCamera();
    EXPECT_EQ(LitPixelsIn(40, 40, 20, 20), 400) << "through the camera";
}

TEST_F(RendererTest, DestroyTwiceIsHarmless)
{
    // The fixture's own cleanup still follows, so a destroyed renderer has to stand being
    // destroyed again.
    renderer.Destroy();
    EXPECT_EQ(renderer.GetSDLRenderer(), nullptr);
    renderer.Destroy();
    EXPECT_EQ(renderer.GetSDLRenderer(), nullptr);
}

TEST(RendererInit, FailsForAWindowThatCannotHaveARenderer)
{
    // Not built on the fixture, so the test starts SDL itself and quits it at the end.
    ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    Renderer renderer;
    ::testing::internal::CaptureStderr();
    // A null window is the failing input. Stderr is captured around this call alone, so the text
    // compared below is what Init wrote.
    const bool ok = renderer.Init(nullptr);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ok);
    EXPECT_EQ(renderer.GetSDLRenderer(), nullptr);
    // Compared with SDL's current error, so no SDL call that could change it may be put between
    // Init and this line.
    EXPECT_EQ(err, std::string("Renderer Init Failed: ") + SDL_GetError() + "\n");
    SDL_Quit();
}
