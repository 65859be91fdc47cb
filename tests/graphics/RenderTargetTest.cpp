// Render targets against raw SDL doing the same with SDL_SetRenderTarget and a texture of its
// own, on the dummy driver's software renderer: made, drawn into, drawn, read back, nested;
// the refusals; a resize, a lost device and a renderer gone first.
#include "pinewhistle/graphics/RenderTarget.h"
#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/text/TextRenderer.h"

#include "BlendCases.h"
#include "RobotoRendererTest.h"
#include "SdlLogCapture.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

// Side in pixels of both the engine's target and the raw texture it is compared with. The two must
// match, since the tests compare their bytes as whole vectors, and the shapes below are placed to
// fall inside 48 x 48.
constexpr int kSide = 48;

// The bound target's (or the window's) whole pixels as RGBA bytes.
std::vector<std::uint8_t> ReadBound(SDL_Renderer* sdl)
{
    // The surface comes back in a format of SDL's choosing, so it is converted to RGBA32, whose
    // bytes lie in the order R, G, B, A whatever the machine's byte order.
    SDL_Surface* read = SDL_RenderReadPixels(sdl, nullptr);
    SDL_Surface* rgba =
        read != nullptr ? SDL_ConvertSurface(read, SDL_PIXELFORMAT_RGBA32) : nullptr;
    // Freed before the check below: destroying a null surface does nothing, so a failed read needs
    // no path of its own.
    SDL_DestroySurface(read);
    std::vector<std::uint8_t> bytes;
    // A failed read and a failed conversion both end here. The failure is recorded rather than
    // left to the caller's comparison, because two empty results would compare equal.
    if (rgba == nullptr) {
        ADD_FAILURE() << SDL_GetError();
        return bytes;
    }
    const auto row = static_cast<std::size_t>(rgba->w) * 4;
    bytes.resize(row * static_cast<std::size_t>(rgba->h));
    // Copied row by row because a surface's pitch may be longer than its width times 4; padding
    // bytes would otherwise get into the comparison.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(bytes.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, row);
    }
    SDL_DestroySurface(rgba);
    return bytes;
}

// count pixels of one colour.
std::vector<std::uint8_t> Filled(int count, std::vector<std::uint8_t> rgba)
{
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < count; ++i) {
        bytes.insert(bytes.end(), rgba.begin(), rgba.end());
    }
    return bytes;
}

class RenderTargetTest : public RobotoRendererTest {
protected:
    void TearDown() override
    {
        // Both are let go before the base fixture's TearDown, since a texture belongs to its
        // renderer and must not outlive it. In tests that made no raw texture the pointer is null,
        // which SDL answers with no more than an error message.
        SDL_DestroyTexture(raw);
        target = RenderTarget();
        RobotoRendererTest::TearDown();
    }

    // A raw SDL target texture of the same size and format, transparent.
    SDL_Texture* MakeRaw()
    {
        // A new target texture's contents are undefined until it is cleared, so it is bound and
        // cleared here. The clear writes 0, 0, 0, 0 without blending, and the window is bound
        // again before returning. Call it once in a test: TearDown destroys the one texture held
        // in raw.
        raw = SDL_CreateTexture(sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kSide,
                                kSide);
        SDL_SetRenderTarget(sdl(), raw);
        SDL_SetRenderDrawColor(sdl(), 0, 0, 0, 0);
        SDL_RenderClear(sdl());
        SDL_SetRenderTarget(sdl(), nullptr);
        return raw;
    }

    // Draws a rectangle, a translucent triangle and a text: through the engine into what is
    // bound.
    void DrawShapes()
    {
        renderer.DrawRect(4, 6, 20, 10, {250, 40, 20, 255});
        renderer.DrawTriangle({10, 40}, {44, 20}, {30, 46}, {30, 200, 90, 160});
        DrawLabel();
    }
    void DrawLabel()
    {
        EXPECT_TRUE(textRenderer.DrawText(fonts.Get("Roboto"), Latin1("Tg"), 20,
                                          {240, 240, 80, 255}, 20, 14));
    }
    // The same through raw SDL, the text drawn by the TextRenderer into SDL's own target.
    void DrawShapesRaw()
    {
        // SDL's draw blend mode starts as none. Without this the triangle, which has no texture
        // and so follows the draw blend mode, would be written over the target instead of blended
        // into it.
        SDL_SetRenderDrawBlendMode(sdl(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl(), 250, 40, 20, 255);
        const SDL_FRect rect{4, 6, 20, 10};
        SDL_RenderFillRect(sdl(), &rect);
        // SDL_FColor takes channels from 0 to 1, so the engine's bytes are divided by 255: the
        // alpha of 160 becomes about 0.627.
        const SDL_FColor c{30 / 255.0f, 200 / 255.0f, 90 / 255.0f, 160 / 255.0f};
        const SDL_Vertex corners[] = {{{10, 40}, c, {}}, {{44, 20}, c, {}}, {{30, 46}, c, {}}};
        // With no index list the vertices are taken in threes as they stand, here one triangle.
        SDL_RenderGeometry(sdl(), nullptr, corners, 3, nullptr, 0);
        // Text goes through the same call on both sides, so a difference in the pixels comes from
        // the target and not from how glyphs are made.
        DrawLabel();
    }

    SDL_Renderer* sdl() { return renderer.GetSDLRenderer(); }

    RenderTarget target;
    // Owned by the fixture; null until MakeRaw is called.
    SDL_Texture* raw = nullptr;
};

TEST_F(RenderTargetTest, SizesOutsideOneToTheLargestTextureAreRefusedInOneLine)
{
    const int largest = Renderer::MaxTextureSize(sdl());
    struct Case {
        int width, height;
    };
    // The bad side is tried as width and as height in turn, with the other side in range, so a
    // check of one side alone would let a case through. The last two are one past the limit.
    const Case cases[] = {{0, 10}, {10, 0}, {-1, 5}, {5, -7}, {largest + 1, 1}, {1, largest + 1}};
    // Made once, valid, before the refusals, so that the loop can show that a refused Create
    // leaves the size at 8 x 4.
    ASSERT_TRUE(target.Create(renderer, 8, 4));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // A new capture for each case: comparing the whole list then proves that exactly one line
        // was logged, not merely that the right one is among them.
        SdlLogCapture said;
        EXPECT_FALSE(target.Create(renderer, c.width, c.height));
        EXPECT_EQ(said.Messages(), (std::vector<std::string>{
                                       "Render target not made: " + std::to_string(c.width) +
                                       " x " + std::to_string(c.height) + " is not between 1 and " +
                                       std::to_string(largest) + " on a side"}));
        EXPECT_EQ(target.GetWidth(), 8) << "the target is as it was";
        EXPECT_EQ(target.GetHeight(), 4);
    }
    RenderTarget none;
    SdlLogCapture said;
    EXPECT_FALSE(none.Valid());
    EXPECT_FALSE(renderer.PushTarget(none));
    // Filled beforehand so that a Read that cleared or resized the vector before failing would be
    // noticed.
    std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_FALSE(none.Read(bytes));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    // The capture spans Valid, PushTarget and Read on the empty target, so the single line also
    // shows that Valid and Read fail silently.
    EXPECT_EQ(said.Messages(), (std::vector<std::string>{"PushTarget: the target has no texture"}));
}

TEST_F(RenderTargetTest, DrawsLandInTheTargetAsInSdlsOwnTargetAndTheWindowIsUntouched)
{
    ASSERT_TRUE(target.Create(renderer, kSide, kSide));
    MakeRaw();
    // Blackens the window first, so that the count of lit pixels at the end starts from none.
    renderer.Clear();
    std::vector<std::uint8_t> fresh;
    ASSERT_TRUE(target.Read(fresh));
    EXPECT_EQ(fresh, std::vector<std::uint8_t>(kSide * kSide * 4, 0)) << "transparent at first";

    ASSERT_TRUE(renderer.PushTarget(target));
    DrawShapes();
    EXPECT_TRUE(renderer.PopTarget());
    // The raw texture is bound directly through SDL, past the engine's own stack of targets, so
    // this waits until PopTarget has taken the engine's target off.
    SDL_SetRenderTarget(sdl(), raw);
    DrawShapesRaw();
    // Must come before the window is bound again, as ReadBound reads whatever is bound at the
    // time.
    const std::vector<std::uint8_t> expected = ReadBound(sdl());
    SDL_SetRenderTarget(sdl(), nullptr);

    std::vector<std::uint8_t> drawn;
    ASSERT_TRUE(target.Read(drawn));
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), 0) << "nothing reached the window";
}

TEST_F(RenderTargetTest, ClearingATargetWritesTheColourAsGiven)
{
    ASSERT_TRUE(target.Create(renderer, 4, 4));
    {
        // The inner block ends the scope, which unbinds the target before it is read.
        Renderer::TargetScope scope(renderer, target);
        ASSERT_TRUE(scope.Bound());
        // The alpha of 40 tells writing from blending: blended over transparent black, the red of
        // 10 would come out near 10 * 40 / 255, about 2, instead of 10.
        renderer.Clear({10, 20, 30, 40});
    }
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(target.Read(bytes));
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4)),
              (std::vector<std::uint8_t>{10, 20, 30, 40}));
}

TEST_F(RenderTargetTest, DrawnLikeAPictureItGivesSdlsPixelsForItsTexture)
{
    ASSERT_TRUE(target.Create(renderer, kSide, kSide));
    MakeRaw();
    // Both textures get the same content once, before the loop; from here on they are sources and
    // the window is what is compared.
    ASSERT_TRUE(renderer.PushTarget(target));
    DrawShapes();
    renderer.PopTarget();
    SDL_SetRenderTarget(sdl(), raw);
    DrawShapesRaw();
    SDL_SetRenderTarget(sdl(), nullptr);

    struct Case {
        const char* name;
        ImageDraw how;
        ImageFilter filter;
        BlendCase blend;
    };
    // Combines the settings that interact: the origin is the middle of the 48 x 48 target, the two
    // scales differ in size and sign, and the tint changes alpha as well as colour.
    ImageDraw turned;
    turned.x = 200.0f;
    turned.y = 100.0f;
    turned.origin = {24.0f, 24.0f};
    turned.rotation = 33.0f;
    turned.scaleX = 2.5f;
    turned.scaleY = -1.5f;
    turned.tint = {255, 200, 120, 180};
    ImageDraw region;
    region.x = 10.0f;
    region.y = 20.0f;
    region.region = SDL_Rect{4, 4, 30, 20};
    region.flipX = true;
    region.scaleX = 3.0f;
    region.scaleY = 3.0f;
    const Case cases[] = {
        {"plain", ImageDraw{}, ImageFilter::Nearest, kBlendCases[0]},
        {"turned, scaled, mirrored, tinted, nearest", turned, ImageFilter::Nearest, kBlendCases[0]},
        {"turned, scaled, mirrored, tinted, linear", turned, ImageFilter::Linear, kBlendCases[0]},
        {"a region flipped", region, ImageFilter::Nearest, kBlendCases[0]},
        {"additive", turned, ImageFilter::Nearest, kBlendCases[2]},
        {"premultiplied", turned, ImageFilter::Nearest, kBlendCases[1]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An opaque background with three different channels, so that blend modes give different
        // results and a swapped channel shows.
        renderer.Clear({60, 70, 80, 255});
        target.SetFilter(c.filter);
        renderer.SetBlendMode(c.blend.mode);
        renderer.DrawTarget(target, c.how);
        // Back to Alpha before anything else is drawn, so that one case's mode does not carry into
        // the next.
        renderer.SetBlendMode(BlendMode::Alpha);
        // Read now, because the raw draw goes into the same window after another clear.
        const std::vector<std::uint8_t> engine = ReadBound(sdl());

        renderer.Clear({60, 70, 80, 255});
        const ImageDraw& how = c.how;
        SDL_SetTextureScaleMode(raw, c.filter == ImageFilter::Linear ? SDL_SCALEMODE_LINEAR
                                                                     : SDL_SCALEMODE_NEAREST);
        // Modulation, blend and scale mode stay with an SDL texture between draws, so they are set
        // anew for each case.
        SDL_SetTextureColorMod(raw, how.tint.r, how.tint.g, how.tint.b);
        SDL_SetTextureAlphaMod(raw, how.tint.a);
        SDL_SetTextureBlendMode(raw, c.blend.sdl);
        // No region means the whole target.
        const SDL_Rect r = how.region.value_or(SDL_Rect{0, 0, kSide, kSide});
        const SDL_FRect source{static_cast<float>(r.x), static_cast<float>(r.y),
                               static_cast<float>(r.w), static_cast<float>(r.h)};
        // SDL wants a positive size and a separate flip, so the size uses the scale without its
        // sign and the sign goes into the flip below.
        const float sx = std::abs(how.scaleX);
        const float sy = std::abs(how.scaleY);
        const SDL_FPoint center{how.origin.x * sx, how.origin.y * sy};
        // The scaled origin must land on x, y. For the turned case the centre is 24 * 2.5 = 60 and
        // 24 * 1.5 = 36, so the rectangle starts at 200 - 60 = 140 and 100 - 36 = 64 and measures
        // 120 x 72.
        const SDL_FRect place{how.x - center.x, how.y - center.y, source.w * sx, source.h * sy};
        // A flip and a negative scale on the same axis cancel each other, hence the inequality:
        // one of them mirrors, both together do not.
        const int flip = (how.flipX != (how.scaleX < 0) ? SDL_FLIP_HORIZONTAL : 0) |
                         (how.flipY != (how.scaleY < 0) ? SDL_FLIP_VERTICAL : 0);
        // The centre is relative to the place rectangle's own corner, not to the window.
        SDL_RenderTextureRotated(sdl(), raw, &source, &place, how.rotation, &center,
                                 static_cast<SDL_FlipMode>(flip));
        EXPECT_EQ(engine, ReadBound(sdl()));
    }
}

// Scaled 5000 times, one target pixel covers the window: the pixels are drawn as shapes of
// their colours, as a picture's are (SDL's software renderer would scale the draw whole in
// memory first, about a gigabyte).
TEST_F(RenderTargetTest, PixelsLargerThanTheWindowAreDrawnAsShapesOfTheirColours)
{
    ASSERT_TRUE(target.Create(renderer, 8, 8));
    {
        Renderer::TargetScope into(renderer, target);
        // Left half red, right half green, so the edge between columns 3 and 4 can be looked for
        // in the window.
        renderer.DrawRect(0, 0, 4, 8, {250, 0, 0, 255});
        renderer.DrawRect(4, 0, 4, 8, {0, 250, 0, 255});
    }
    ImageDraw huge;
    // Puts the left edge of column 4 at x = 200: -19800 + 4 * 5000. Column 3 then covers -4800 to
    // 199 and column 4 covers 200 to 5199.
    huge.x = 200.0f - 4 * 5000.0f;
    // Row 0 runs from -3000 to 1999, so it alone covers the window's height.
    huge.y = -3000.0f;
    huge.scaleX = 5000.0f;
    huge.scaleY = 5000.0f;
    renderer.Clear();
    renderer.DrawTarget(target, huge);
    EXPECT_EQ(PixelAt(100, 100), (Rgba{250, 0, 0, 255}));
    // 199 and 200 are the last red and the first green column; an edge one pixel off fails here.
    EXPECT_EQ(PixelAt(199, 10), (Rgba{250, 0, 0, 255}));
    EXPECT_EQ(PixelAt(200, 10), (Rgba{0, 250, 0, 255}));
    EXPECT_EQ(PixelAt(399, 199), (Rgba{0, 250, 0, 255}));
    EXPECT_EQ(SDL_GetRenderTarget(sdl()), nullptr) << "the window is bound again";
}

TEST_F(RenderTargetTest, TargetsNestAndEachPopBindsWhatWasBoundBefore)
{
    RenderTarget inner;
    ASSERT_TRUE(target.Create(renderer, 8, 8));
    ASSERT_TRUE(inner.Create(renderer, 8, 8));
    renderer.Clear();
    // Set on the window before any target is pushed, to be hidden while targets are bound and to
    // return afterwards.
    renderer.PushClip({0, 0, 2, 2});
    {
        Renderer::TargetScope outerScope(renderer, target);
        // Unclipped: the target has no clip of its own yet.
        renderer.DrawRect(0, 0, 8, 8, {255, 0, 0, 255});
        // Pushed by hand and not popped by hand: leaving the scope must take off both pushes of
        // the inner target as well as its own.
        renderer.PushTarget(inner);
        renderer.PushClip({0, 0, 1, 1});
        // Asks for the whole target, but the 1 x 1 clip lets a single pixel through.
        renderer.DrawRect(0, 0, 8, 8, {0, 255, 0, 255});
        // Left pushed: the scope pops it too.
        renderer.PushTarget(inner);
    }
    // Covers the whole window, yet 4 pixels are lit: the 2 x 2 clip pushed before the scope is in
    // force again.
    renderer.DrawRect(0, 0, kWidth, kHeight, {0, 0, 255, 255});
    EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), 4) << "the window's clip came back";
    std::vector<std::uint8_t> outer;
    std::vector<std::uint8_t> nested;
    ASSERT_TRUE(target.Read(outer));
    ASSERT_TRUE(inner.Read(nested));
    // Red throughout shows two things: the window's clip did not reach into the target, and the
    // inner target's green did not leak out.
    EXPECT_EQ(outer, Filled(8 * 8, {255, 0, 0, 255}));
    EXPECT_EQ((std::vector<std::uint8_t>(nested.begin(), nested.begin() + 8)),
              (std::vector<std::uint8_t>{0, 255, 0, 255, 0, 0, 0, 0}))
        << "only the inner target's own clip";
    SdlLogCapture said;
    // The scope left the stack empty, so one more pop is refused and logged.
    EXPECT_FALSE(renderer.PopTarget());
    EXPECT_EQ(said.Messages(), (std::vector<std::string>{"PopTarget: no render target pushed"}));
}

TEST_F(RenderTargetTest, UnderALogicalPresentationATargetIsDrawnInItsOwnPixels)
{
    // On the 400 x 200 window this scales by 2 and puts the picture at x 100 to 299. Applied to
    // the 8 x 8 target too, it would keep the rectangle from filling it.
    SDL_SetRenderLogicalPresentation(sdl(), 100, 100, SDL_LOGICAL_PRESENTATION_LETTERBOX);
    ASSERT_TRUE(target.Create(renderer, 8, 8));
    ASSERT_TRUE(renderer.PushTarget(target));
    renderer.DrawRect(0, 0, 8, 8, {255, 255, 255, 255});
    renderer.PopTarget();
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(target.Read(bytes));
    EXPECT_EQ(bytes, Filled(8 * 8, {255, 255, 255, 255}));
    renderer.Clear();
    // Shows that the presentation works for the window again after the pop: 100 x 100 units become
    // 200 x 200 pixels between the bars.
    renderer.DrawRect(0, 0, 100, 100, {255, 255, 255, 255});
    // Turned off before counting, so that the counts are in window pixels.
    SDL_SetRenderLogicalPresentation(sdl(), 0, 0, SDL_LOGICAL_PRESENTATION_DISABLED);
    EXPECT_EQ(LitPixelsIn(0, 0, 100, kHeight), 0) << "the letterbox's bar, as before";
    EXPECT_EQ(LitPixelsIn(100, 0, 200, kHeight), 200 * kHeight);
}

TEST_F(RenderTargetTest, DrawingATargetIntoItselfIsRefusedInOneLine)
{
    ASSERT_TRUE(target.Create(renderer, 8, 8));
    ASSERT_TRUE(renderer.PushTarget(target));
    // Starts after the push, so the refusal is the one line expected.
    SdlLogCapture said;
    renderer.DrawTarget(target, ImageDraw{});
    EXPECT_EQ(said.Messages(),
              (std::vector<std::string>{"DrawTarget: a target cannot be drawn into itself"}));
    renderer.PopTarget();
}

TEST_F(RenderTargetTest, AFrameLeavingATargetBoundGetsTheWindowBackSaidInOneLine)
{
    ASSERT_TRUE(target.Create(renderer, 8, 8));
    ASSERT_TRUE(renderer.PushTarget(target));
    SdlLogCapture said;
    // Called where PopTarget is missing, as when a frame ends with a target still bound.
    renderer.ResetDrawState();
    EXPECT_EQ(said.Messages(),
              (std::vector<std::string>{"Render target left bound: the window is bound again"}));
    EXPECT_EQ(SDL_GetRenderTarget(sdl()), nullptr);
}

TEST_F(RenderTargetTest, AResizeKeepsItsPixelsAndALostDeviceIsSaidOnce)
{
    ASSERT_TRUE(target.Create(renderer, 8, 8));
    ASSERT_TRUE(renderer.PushTarget(target));
    renderer.DrawRect(0, 0, 8, 8, {9, 8, 7, 255});
    renderer.PopTarget();
    std::vector<std::uint8_t> before;
    ASSERT_TRUE(target.Read(before));
    SDL_SetWindowSize(window, 320, 240);
    // Lets SDL handle what the resize brought about before the target is read again.
    SDL_PumpEvents();
    std::vector<std::uint8_t> after;
    ASSERT_TRUE(target.Read(after));
    EXPECT_EQ(after, before);
    EXPECT_FALSE(target.TakeLost());

    // The loss is imitated with an event of the kind SDL sends when target contents are gone,
    // marked with this window's ID.
    SDL_Event reset{};
    reset.type = SDL_EVENT_RENDER_TARGETS_RESET;
    reset.render.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&reset);
    // No event is polled between the push and this call, so the loss must be noticed without the
    // program's event loop. The first call reports it and clears it, so the second returns false.
    EXPECT_TRUE(target.TakeLost());
    EXPECT_FALSE(target.TakeLost());
    EXPECT_EQ(target.GetWidth(), 8) << "kept";
}

TEST_F(RenderTargetTest, ATargetWhoseRendererWentFirstIsGone)
{
    ASSERT_TRUE(target.Create(renderer, 8, 8));
    RenderTarget below;
    ASSERT_TRUE(below.Create(renderer, 8, 8));
    // Stacks the window, below and target in that order, so that below is the one to return to
    // when target is popped.
    renderer.PushTarget(below);
    renderer.PushTarget(target);
    // Destroys a target that is still on the stack but not bound.
    below = RenderTarget();
    SdlLogCapture said;
    // Still a success: the pushed target is taken off, and the window stands in for the one that
    // is gone.
    EXPECT_TRUE(renderer.PopTarget());
    EXPECT_EQ(said.Messages(),
              (std::vector<std::string>{
                  "PopTarget: the target below is gone; the window is bound instead"}));
    // The entry for below keeps its place on the stack though its target is gone, so the second
    // pop has something to take off.
    EXPECT_TRUE(renderer.PopTarget());
    // The renderer takes its textures with it, so from here on the target must know that its own
    // is gone; Valid and Read answer false instead of using it.
    renderer.Destroy();
    EXPECT_FALSE(target.Valid());
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(target.Read(bytes));
}

} // namespace
