// The UTF-8 path on a GPU renderer: SDL's OpenGL renderer in a real X11 window on a private Xvfb
// (Mesa) draws a Greek line through a fallback font, a kerned Latin line, a wrapped centred
// paragraph and a kept block as SDL's software renderer draws them: each blend may round by 1
// the other way, and where glyph boxes overlap (kerned pairs, accents) a pixel is blended up to
// three times.
#include "AtlasPixelCheck.h"
#include "OpenGlRendererTest.h"
#include "pinewhistle/text/FontManager.h"
#include "pinewhistle/text/TextBlock.h"
#include "pinewhistle/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

constexpr SDL_Color kBackground{40, 80, 120, 255};
constexpr int kMostBlendsOnAPixel = 3;

// The frame a renderer shows after draw, over the background.
Frame DrawnOn(SDL_Renderer* target, const FontManager& fonts, TextRenderer& text,
              const std::function<void(TextRenderer&)>& draw)
{
    AtlasPixelCheck check(target, fonts, text, kBackground);
    check.ClearToBackground();
    draw(text);
    return check.Capture();
}

int MostDifferent(const Frame& a, const Frame& b)
{
    int most = a.pixels.size() == b.pixels.size() ? 0 : 256;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        most = std::max({most, std::abs(a.pixels[i].r - b.pixels[i].r),
                         std::abs(a.pixels[i].g - b.pixels[i].g),
                         std::abs(a.pixels[i].b - b.pixels[i].b)});
    }
    return most;
}

struct Case {
    const char* what;
    std::function<void(TextRenderer&)> draw;
};

} // namespace

TEST_F(OpenGlRendererTest, Utf8TextGivesTheSoftwareRenderersPixels)
{
    FontManager fonts;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(fonts.LoadFont("Roboto", ROBOTO_BOLD_FONT));
    ASSERT_TRUE(fonts.LoadFont("DejaVu", DEJAVU_SANS_FONT));
    testing::internal::GetCapturedStdout();
    fonts.SetFallbacks("Roboto", {"DejaVu"});
    SDL_Surface* surface = SDL_CreateSurface(800, 600, SDL_PIXELFORMAT_XRGB8888);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(software, nullptr) << SDL_GetError();
    TextRenderer onGl(renderer, &fonts);
    TextRenderer onSoftware(software, &fonts);
    TextBlock block("Roboto", u8"A kept block: Привет ☃, drawn again", 28, {255, 200, 90, 200},
                    {300, TextAlign::Right, true});

    const std::vector<Case> cases = {
        {"a Greek line with a fallback glyph",
         [](TextRenderer& t) {
             EXPECT_TRUE(
                 t.DrawText("Roboto", u8"Ελληνικά ☃ γλώσσα", 32, {255, 255, 255, 255}, 5, 10));
         }},
        {"a kerned Latin line",
         [](TextRenderer& t) {
             EXPECT_TRUE(
                 t.DrawText("Roboto", u8"AVAST Wave To Yo", 40, {90, 200, 255, 160}, -7, 120));
         }},
        {"a wrapped, centred paragraph",
         [](TextRenderer& t) {
             EXPECT_TRUE(t.DrawText("Roboto",
                                    u8"Lines break at spaces, or inside a word far too long "
                                    u8"for its line: Donaudampfschifffahrtsgesellschaft.",
                                    20, {255, 255, 255, 255}, 200, 200,
                                    {260, TextAlign::Center, true}));
         }},
        {"a kept block, twice",
         [&block](TextRenderer& t) {
             EXPECT_TRUE(t.Draw(block, 400, 420));
             EXPECT_TRUE(t.Draw(block, 420, 480));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Frame gl = DrawnOn(renderer, fonts, onGl, c.draw);
        const Frame reference = DrawnOn(software, fonts, onSoftware, c.draw);
        EXPECT_LE(MostDifferent(gl, reference), kMostBlendsOnAPixel);
        EXPECT_NE(gl, DrawnOn(renderer, fonts, onGl, [](TextRenderer&) {})) << "something drawn";
    }
    SDL_DestroyRenderer(software);
    SDL_DestroySurface(surface);
}
