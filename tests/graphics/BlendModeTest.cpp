// The renderer's blend modes against raw SDL drawing the same with SDL's own mode, on the dummy
// driver's software renderer: rectangles, shapes and text (pictures are in ImageDrawTest).
#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/text/TextRenderer.h"

#include "BlendCases.h"
#include "RobotoRendererTest.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

using namespace pinewhistle;

namespace {

class BlendModeTest : public RobotoRendererTest {
protected:
    // The whole window as RGBA words after clearing to a background and drawing.
    std::vector<Uint32> Drawn(const std::function<void()>& draw)
    {
        SDL_Renderer* sdl = renderer.GetSDLRenderer();
        SDL_SetRenderDrawColor(sdl, 60, 120, 200, 255);
        SDL_RenderClear(sdl);
        draw();
        return FrameWords();
    }

    // Draws through the engine in mode, then sets Alpha again.
    std::vector<Uint32> ViaEngine(BlendMode mode, const std::function<void()>& draw)
    {
        return Drawn([&] {
            renderer.SetBlendMode(mode);
            draw();
            renderer.SetBlendMode(BlendMode::Alpha);
        });
    }
};

// Every channel within 1: the software renderer rounds a texture's colour and alpha
// modulation in one step when drawing geometry, in two when drawing a texture.
bool Near(Uint32 a, Uint32 b)
{
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(static_cast<int>((a >> shift) & 0xffu) -
                     static_cast<int>((b >> shift) & 0xffu)) > 1) {
            return false;
        }
    }
    return true;
}

constexpr SDL_Color kTranslucent{230, 90, 40, 150};

TEST_F(BlendModeTest, RectanglesAndShapesBlendAsSdlsOwnModes)
{
    SDL_Renderer* sdl = renderer.GetSDLRenderer();
    const auto rawRect = [&](SDL_BlendMode mode) {
        SDL_SetRenderDrawBlendMode(sdl, mode);
        SDL_SetRenderDrawColor(sdl, kTranslucent.r, kTranslucent.g, kTranslucent.b, kTranslucent.a);
        const SDL_FRect rect{10, 20, 50, 30};
        SDL_RenderFillRect(sdl, &rect);
    };
    const auto rawTriangle = [&](SDL_BlendMode mode) {
        SDL_SetRenderDrawBlendMode(sdl, mode);
        const SDL_FColor c{kTranslucent.r / 255.0f, kTranslucent.g / 255.0f,
                           kTranslucent.b / 255.0f, kTranslucent.a / 255.0f};
        const SDL_Vertex corners[] = {{{100, 10}, c, {}}, {{180, 40}, c, {}}, {{120, 90}, c, {}}};
        SDL_RenderGeometry(sdl, nullptr, corners, 3, nullptr, 0);
    };
    for (const BlendCase& blend : kBlendCases) {
        SCOPED_TRACE(blend.name);
        EXPECT_EQ(ViaEngine(blend.mode, [&] { renderer.DrawRect(10, 20, 50, 30, kTranslucent); }),
                  Drawn([&] { rawRect(blend.sdl); }))
            << "rectangle";
        EXPECT_EQ(
            ViaEngine(blend.mode,
                      [&] {
                          renderer.DrawTriangle({100, 10}, {180, 40}, {120, 90}, kTranslucent);
                      }),
            Drawn([&] { rawTriangle(blend.sdl); }))
            << "triangle";
    }
}

// The text's own pixels (its glyph's quad drawn in None into a transparent texture) drawn by
// raw SDL in SDL's mode are what the text must give in the engine's mode, but where the source
// is wholly transparent: there a pixel outside the glyph's quad is the background untouched.
// One glyph: where two glyphs' quads overlap, None keeps the later and the others blend both.
TEST_F(BlendModeTest, TextBlendsAsSdlDrawingItsOwnPixelsInTheSameMode)
{
    SDL_Renderer* sdl = renderer.GetSDLRenderer();
    const auto text = [&] {
        EXPECT_TRUE(
            textRenderer.DrawText(fonts.Get("Roboto"), Latin1("G"), 40, kTranslucent, 30, 40));
    };
    SDL_Texture* own =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(SDL_SetRenderTarget(sdl, own));
    const std::vector<Uint32> source = ViaEngine(BlendMode::None, [&] {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
        SDL_RenderClear(sdl);
        text();
    });
    SDL_SetRenderTarget(sdl, nullptr);
    const std::vector<Uint32> background = Drawn([] {});
    for (const BlendCase& blend : kBlendCases) {
        SCOPED_TRACE(blend.name);
        const std::vector<Uint32> engine = ViaEngine(blend.mode, text);
        const std::vector<Uint32> raw = Drawn([&] {
            SDL_SetTextureBlendMode(own, blend.sdl);
            SDL_RenderTexture(sdl, own, nullptr, nullptr);
        });
        ASSERT_EQ(engine.size(), raw.size());
        int differing = 0;
        for (std::size_t i = 0; i < engine.size(); ++i) {
            const bool transparent = (source[i] & 0xffu) == 0;
            differing +=
                Near(engine[i], raw[i]) || (transparent && engine[i] == background[i]) ? 0 : 1;
        }
        EXPECT_EQ(differing, 0);
    }
    SDL_DestroyTexture(own);
}

TEST_F(BlendModeTest, TheChosenModeStaysUntilChosenAgain)
{
    EXPECT_EQ(renderer.GetBlendMode(), BlendMode::Alpha);
    renderer.SetBlendMode(BlendMode::Additive);
    EXPECT_EQ(renderer.GetBlendMode(), BlendMode::Additive);
    renderer.DrawRect(0, 0, 4, 4, kTranslucent);
    EXPECT_EQ(renderer.GetBlendMode(), BlendMode::Additive);
    renderer.ResetDrawState();
    EXPECT_EQ(renderer.GetBlendMode(), BlendMode::Alpha);
}

} // namespace
