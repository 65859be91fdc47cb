// Pictures from the engine's shared pages, their blend modes, a render target and a particle
// emitter's batch on a GPU renderer:
// SDL's OpenGL renderer in a real X11 window on a private Xvfb (Mesa), against raw SDL drawing each
// from a texture of its own. Here, unlike on the software renderer, linear filtering samples beyond
// a region's edge, so a gutter that fails shows as a neighbour bleeding in.
#include "BlendCases.h"
#include "ImageDrawCheck.h"
#include "ParticleQuads.h"
#include "XvfbServer.h"
#include "pinewhistle/graphics/RenderTarget.h"
#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/graphics/images/ImageManager.h"
#include "pinewhistle/graphics/particles/ParticleEmitter.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

// Draws the same thing twice on one OpenGL renderer, once through the engine and once with plain
// SDL calls, and compares the pixels read back from the window. The fixture gives each test a
// fresh X server, window, renderer and image manager, built in that order because each needs the
// one before it. Two tests leave drawing and comparing to ImageDrawCheck; the render target and
// particle tests do both themselves, clearing to the same backdrop before each drawing and
// allowing a small rounding difference.
class ImagesOnOpenGlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        xvfb.emplace();
        // DISPLAY and the video hint must be set before SDL_Init, which connects to the X server;
        // the render hint must be there before the renderer is created.
        ASSERT_EQ(setenv("DISPLAY", xvfb->DisplayName().c_str(), 1), 0);
        ASSERT_TRUE(SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "x11"));
        ASSERT_TRUE(SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl"));
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
        window = SDL_CreateWindow("Pinewhistle", 320, 240, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        ASSERT_TRUE(renderer.Init(window));
        // Without this check the tests could pass on another renderer and say nothing about
        // OpenGL.
        ASSERT_STREQ(SDL_GetRendererName(renderer.GetSDLRenderer()), "opengl");
        images.emplace(renderer.GetSDLRenderer());
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the images were made with the renderer, the
        // renderer draws into the window, and SDL needs its X connection until SDL_Quit, so the
        // server goes last.
        images.reset();
        renderer.Destroy();
        SDL_DestroyWindow(window);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_Quit();
        xvfb.reset();
    }

    std::optional<XvfbServer> xvfb;
    SDL_Window* window = nullptr;
    Renderer renderer;
    std::optional<ImageManager> images;
};

// The origin is the middle of a 13 by 9 picture, 6.5 and 4.5, given in unscaled picture pixels. A
// case drawing something of another size sets its own origin or turns about this off-centre point.
ImageDraw Placed(float x, float y, float rotation, float scale)
{
    ImageDraw how;
    how.x = x;
    how.y = y;
    how.rotation = rotation;
    how.origin = {6.5f, 4.5f};
    how.scaleX = scale;
    how.scaleY = scale;
    return how;
}

} // namespace

TEST_F(ImagesOnOpenGlTest, GivesRawSdlsPixelsTurnedAndScaledWithBothFilters)
{
    ImageDrawCheck check(renderer, *images, 13, 9);
    ImageDraw region = Placed(100.3f, 100.2f, 30.0f, 3.0f);
    region.region = SDL_Rect{2, 1, 7, 6};
    // Half of the region's 7 by 6, so that it turns about its own middle and not the whole
    // picture's.
    region.origin = {3.5f, 3.0f};
    ImageDraw tinted = Placed(160.3f, 120.2f, 0.0f, 5.5f);
    tinted.tint = {255, 100, 50, 200};
    tinted.flipX = true;
    // Positions a fraction off the pixel grid: a sample that falls exactly between two texels
    // is a tie that texture coordinates of a page and of a picture's own texture, each rounded
    // in its own way, may settle differently.
    const ImageDrawCase draws[] = {
        {"in its own size", Placed(20.3f, 20.2f, 0.0f, 1.0f)},
        {"turned 90", Placed(60.3f, 60.2f, 90.0f, 1.0f)},
        {"turned 180, scaled 4", Placed(120.3f, 80.2f, 180.0f, 4.0f)},
        {"turned 270, scaled 0.5", Placed(40.3f, 150.2f, 270.0f, 0.5f)},
        {"turned 33, scaled 6", Placed(160.3f, 120.2f, 33.0f, 6.0f)},
        {"a region, turned 30, scaled 3", region},
        {"tinted, flipped, scaled 5.5", tinted},
    };
    for (const ImageFilter filter : {ImageFilter::Nearest, ImageFilter::Linear}) {
        // Taken by value, since each pass writes its own filter into the case; the seven draws run
        // once with each filter.
        for (ImageDrawCase c : draws) {
            c.filter = filter;
            SCOPED_TRACE(std::string(c.what) +
                         (filter == ImageFilter::Linear ? ", linear" : ", nearest"));
            EXPECT_EQ(check.Differences(c), "");
        }
    }
}

TEST_F(ImagesOnOpenGlTest, BlendsEveryModeAsSdlBlendsItsOwnTexture)
{
    ImageDrawCheck check(renderer, *images, 13, 9);
    ImageDraw how = Placed(160.3f, 120.2f, 33.0f, 6.0f);
    // An alpha of 160 keeps the picture translucent, so the backdrop shows in the result of modes
    // that weigh by alpha.
    how.tint = {200, 180, 255, 160};
    for (const BlendCase& blend : kBlendCases) {
        SCOPED_TRACE(blend.name);
        EXPECT_EQ(check.Differences(
                      {"turned, scaled, tinted", how, ImageFilter::Nearest, blend.mode, blend.sdl}),
                  "");
    }
}

// A target drawn into and then drawn turned and scaled, against raw SDL doing both with a
// target texture of its own.
TEST_F(ImagesOnOpenGlTest, ARenderTargetIsDrawnIntoAndDrawnAsSdlsOwnTarget)
{
    SDL_Renderer* sdl = renderer.GetSDLRenderer();
    RenderTarget target;
    ASSERT_TRUE(target.Create(renderer, 32, 24));
    SDL_Texture* own =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 32, 24);
    ASSERT_NE(own, nullptr);
    SDL_SetTextureBlendMode(own, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(own, SDL_SCALEMODE_NEAREST);
    {
        // The inner block ends the scope before raw SDL sets a target of its own on the same
        // renderer.
        Renderer::TargetScope into(renderer, target);
        renderer.Clear({0, 0, 0, 0});
        renderer.DrawRect(2, 3, 20, 10, {250, 40, 20, 255});
        // Overlaps the first rectangle in columns 10 to 21 and rows 8 to 12 with alpha 160, so
        // blending inside the target is compared as well as plain filling.
        renderer.DrawRect(10, 8, 20, 14, {30, 200, 90, 160});
    }
    SDL_SetRenderTarget(sdl, own);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    const SDL_FRect first{2, 3, 20, 10};
    const SDL_FRect second{10, 8, 20, 14};
    SDL_SetRenderDrawColor(sdl, 250, 40, 20, 255);
    SDL_RenderFillRect(sdl, &first);
    SDL_SetRenderDrawColor(sdl, 30, 200, 90, 160);
    SDL_RenderFillRect(sdl, &second);
    // Back to the window, which both of the drawings compared below go to and are read from.
    SDL_SetRenderTarget(sdl, nullptr);

    const ImageDraw how = Placed(160.3f, 120.2f, 33.0f, 4.0f);
    // Reads the frame as RGBA bytes whatever format the renderer returns. Rows are copied one by
    // one because a surface's pitch may be wider than w * 4, and padding must not enter the
    // comparison.
    const auto read = [&] {
        SDL_Surface* frame = SDL_RenderReadPixels(sdl, nullptr);
        SDL_Surface* rgba =
            frame != nullptr ? SDL_ConvertSurface(frame, SDL_PIXELFORMAT_RGBA32) : nullptr;
        SDL_DestroySurface(frame);
        std::vector<Uint8> bytes;
        for (int y = 0; rgba != nullptr && y < rgba->h; ++y) {
            const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
            bytes.insert(bytes.end(), row, row + rgba->w * 4);
        }
        SDL_DestroySurface(rgba);
        return bytes;
    };
    renderer.Clear({60, 70, 80, 255});
    renderer.DrawTarget(target, how);
    // Read before anything is presented, as SDL does not keep the backbuffer's contents after a
    // present.
    const std::vector<Uint8> engine = read();
    renderer.Clear({60, 70, 80, 255});
    const SDL_FRect source{0, 0, 32, 24};
    // SDL wants the turning point in scaled pixels from the rectangle's corner: 6.5 and 4.5 times
    // 4 give 26 and 18. The corner is then 160.3 - 26 = 134.3 and 120.2 - 18 = 102.2, and the size
    // 32 * 4 by 24 * 4.
    const SDL_FPoint center{how.origin.x * 4.0f, how.origin.y * 4.0f};
    const SDL_FRect place{how.x - center.x, how.y - center.y, 128, 96};
    SDL_RenderTextureRotated(sdl, own, &source, &place, how.rotation, &center, SDL_FLIP_NONE);
    const std::vector<Uint8> raw = read();
    SDL_DestroyTexture(own);
    ASSERT_EQ(engine.size(), raw.size());
    int differing = 0;
    for (std::size_t i = 0; i < engine.size(); ++i) {
        // Counts channel bytes, not pixels, and lets rounding differ by one: 200 against 201
        // passes, 200 against 202 counts.
        differing += std::abs(engine[i] - raw[i]) > 1 ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
}

// Three overlapping particles, a quarter through their lives, from a picture on a shared page
// and as squares, against raw SDL drawing the same quads from a texture of the picture's own.
TEST_F(ImagesOnOpenGlTest, ParticlesBlendEveryModeAsSdlDrawingTheSameQuads)
{
    const RgbaPixels pixels = PatternPixels(12, 8, 5);
    const std::string png = EncodedPng(12, 8, pixels);
    ASSERT_TRUE(images->LoadFromMemory("spark", AsBytes(png)));
    SDL_Renderer* sdl = renderer.GetSDLRenderer();
    SDL_Texture* own =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 12, 8);
    ASSERT_NE(own, nullptr) << SDL_GetError();
    ASSERT_TRUE(SDL_UpdateTexture(own, nullptr, pixels.data(), 12 * 4));
    SDL_SetTextureScaleMode(own, SDL_SCALEMODE_NEAREST);
    // The first two places lie 10 apart each way, less than the quads' 24 by 16 or 24 by 24, so
    // one particle is blended over another and not just over the backdrop.
    const SDL_FPoint places[] = {{100, 80}, {110, 90}, {124, 72}};
    // Runs one drawing over a fixed backdrop and returns the window's pixels without row padding,
    // so that the engine's frame and the raw one can be compared byte by byte.
    const auto frame = [&](const std::function<void()>& draw) {
        SDL_SetRenderDrawColor(sdl, 60, 120, 200, 255);
        SDL_RenderClear(sdl);
        draw();
        std::vector<Uint8> rgba;
        SDL_Surface* read = SDL_RenderReadPixels(sdl, nullptr);
        SDL_Surface* converted =
            read != nullptr ? SDL_ConvertSurface(read, SDL_PIXELFORMAT_RGBA32) : nullptr;
        for (int y = 0; converted != nullptr && y < converted->h; ++y) {
            const auto* row = static_cast<const Uint8*>(converted->pixels) + y * converted->pitch;
            rgba.insert(rgba.end(), row, row + converted->w * 4);
        }
        SDL_DestroySurface(converted);
        SDL_DestroySurface(read);
        return rgba;
    };
    EmitterSettings settings;
    // Equal bounds leave nothing to chance: each particle lives 2 seconds, so the update by 0.5
    // below brings it to exactly a quarter, and its size stays 24 throughout.
    settings.lifetime = {2.0f, 2.0f};
    settings.startSize = settings.endSize = {24.0f, 24.0f};
    settings.startColor = {255, 200, 100, 200};
    settings.endColor = {40, 100, 250, 0};
    // A quarter of the way from the first colour to the second.
    const SDL_FColor colour{(255 + (40 - 255) * 0.25f) / 255, (200 + (100 - 200) * 0.25f) / 255,
                            (100 + (250 - 100) * 0.25f) / 255, (200 - 200 * 0.25f) / 255};
    for (const bool pictured : {true, false}) {
        for (const BlendCase& blend : kBlendCases) {
            SCOPED_TRACE(std::string(blend.name) + (pictured ? ", a picture" : ", squares"));
            settings.blend = blend.mode;
            // A new emitter for every case, as the blend mode comes in with the settings and no
            // particles of the previous case may remain.
            ParticleEmitter emitter(settings);
            for (const SDL_FPoint& place : places) {
                // Set before each burst of one, so that there is one particle for each place, as
                // in the raw drawing.
                emitter.SetPosition(place);
                ASSERT_EQ(emitter.Burst(1), 1);
            }
            emitter.Update(0.5f);
            const std::vector<Uint8> engine = frame([&] {
                if (pictured) {
                    emitter.Draw(renderer, images->Get("spark"));
                } else {
                    emitter.Draw(renderer);
                }
            });
            const std::vector<Uint8> raw = frame([&] {
                // The 12 by 8 picture drawn 24 wide keeps its shape at 24 * 8 / 12 = 16 high;
                // without a picture the quad is a 24 by 24 square and has no texture.
                DrawRawQuads(sdl, places, {24.0f, pictured ? 16.0f : 24.0f}, colour,
                             pictured ? own : nullptr, blend.sdl);
            });
            ASSERT_EQ(engine.size(), raw.size());
            int differing = 0;
            for (std::size_t i = 0; i < engine.size(); ++i) {
                differing += std::abs(engine[i] - raw[i]) > 1 ? 1 : 0;
            }
            EXPECT_EQ(differing, 0);
        }
    }
    SDL_DestroyTexture(own);
}
