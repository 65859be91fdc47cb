// Clip rectangles and viewports against raw SDL setting the clip and viewport they stand for,
// on the dummy driver's software renderer; the refusals.
#include "pinewhistle/graphics/Renderer.h"

#include "DummyRendererTest.h"
#include "SdlLogCapture.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

// The main test draws one scene twice through the engine, first with the clip and viewport set by
// raw SDL calls and then with them set by the engine, and expects equal frames. As the drawing is
// the same in both, a difference can only come from how the area was set. The other tests check
// the clip stack and the refusals through return values, log lines and SDL's own state. Clips and
// viewports outlast a draw, so the state is reset before each half of a case.
class ClipAndViewportTest : public DummyRendererTest {
protected:
    // A rectangle over everything and a circle across the window's middle.
    void DrawScene()
    {
        // Large enough to reach past the window's edges even when a viewport moves the zero point,
        // so the area set is what bounds the colour.
        renderer.DrawRect(-1000, -1000, 3000, 3000, {200, 60, 30, 255});
        renderer.DrawCircle({130.0f, 60.0f}, 50.0f, {20, 220, 90, 180});
    }
};

struct ClipCase {
    const char* name;
    std::function<void(Renderer&)> engine;
    // What it stands for in SDL's own calls; none where nothing is drawn.
    std::function<void(SDL_Renderer*)> raw;
};

void Clip(SDL_Renderer* sdl, SDL_Rect rect)
{
    SDL_SetRenderClipRect(sdl, &rect);
}

void View(SDL_Renderer* sdl, SDL_Rect rect)
{
    SDL_SetRenderViewport(sdl, &rect);
}

TEST_F(ClipAndViewportTest, ClipsAndViewportsDrawAsSdlsOwn)
{
    const ClipCase cases[] = {
        {"one clip",
         [](Renderer& r) {
             r.PushClip({50, 20, 100, 60});
         },
         [](SDL_Renderer* sdl) {
             Clip(sdl, {50, 20, 100, 60});
         }},
        {"nested clips intersect",
         [](Renderer& r) {
             r.PushClip({50, 20, 100, 60});
             // The two span x 50 to 150 and 120 to 220, and y 20 to 80 and 40 to 140. They share x
             // 120 to 150 and y 40 to 80, which is the 30 x 40 clip expected below.
             r.PushClip({120, 40, 100, 100});
         },
         [](SDL_Renderer* sdl) {
             Clip(sdl, {120, 40, 30, 40});
         }},
        {"clips that do not meet draw nothing",
         [](Renderer& r) {
             r.PushClip({0, 0, 50, 50});
             r.PushClip({100, 100, 50, 50});
         },
         nullptr},
        {"a clip without area draws nothing",
         [](Renderer& r) {
             r.PushClip({10, 10, 0, 40});
         },
         nullptr},
        {"a pop puts the outer clip back",
         [](Renderer& r) {
             r.PushClip({50, 20, 100, 60});
             r.PushClip({120, 40, 100, 100});
             EXPECT_TRUE(r.PopClip());
         },
         [](SDL_Renderer* sdl) {
             Clip(sdl, {50, 20, 100, 60});
         }},
        {"a viewport places and clips",
         [](Renderer& r) {
             r.SetViewport({200, 100, 150, 80});
         },
         [](SDL_Renderer* sdl) {
             View(sdl, {200, 100, 150, 80});
         }},
        {"a clip within a viewport",
         [](Renderer& r) {
             r.SetViewport({200, 100, 150, 80});
             // A clip is counted from the viewport's corner, as in SDL, so (10, 10) here is window
             // pixel (210, 110).
             r.PushClip({10, 10, 40, 30});
         },
         [](SDL_Renderer* sdl) {
             View(sdl, {200, 100, 150, 80});
             Clip(sdl, {10, 10, 40, 30});
         }},
        {"under a logical presentation, in logical pixels",
         [](Renderer& r) {
             SDL_SetRenderLogicalPresentation(r.GetSDLRenderer(), 100, 100,
                                              SDL_LOGICAL_PRESENTATION_LETTERBOX);
             r.SetViewport({10, 10, 60, 60});
             r.PushClip({5, 5, 30, 20});
         },
         [](SDL_Renderer* sdl) {
             SDL_SetRenderLogicalPresentation(sdl, 100, 100, SDL_LOGICAL_PRESENTATION_LETTERBOX);
             View(sdl, {10, 10, 60, 60});
             Clip(sdl, {5, 5, 30, 20});
         }},
    };
    SDL_Renderer* sdl = renderer.GetSDLRenderer();
    // Resets both sides, since the raw half sets SDL's state behind the renderer's back. The Clear
    // comes last, once no clip or viewport is left.
    const auto clean = [&] {
        renderer.ResetDrawState();
        SDL_SetRenderClipRect(sdl, nullptr);
        SDL_SetRenderViewport(sdl, nullptr);
        SDL_SetRenderLogicalPresentation(sdl, 0, 0, SDL_LOGICAL_PRESENTATION_DISABLED);
        renderer.Clear();
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        clean();
        // Without raw calls the frame stays as cleared, which is what a clip that lets nothing
        // through must give.
        if (c.raw) {
            c.raw(sdl);
            DrawScene();
        }
        // Taken off before reading in both halves, so both frames are read under the same
        // presentation.
        SDL_SetRenderLogicalPresentation(sdl, 0, 0, SDL_LOGICAL_PRESENTATION_DISABLED);
        const std::vector<Uint32> raw = FrameWords();
        clean();
        c.engine(renderer);
        DrawScene();
        SDL_SetRenderLogicalPresentation(sdl, 0, 0, SDL_LOGICAL_PRESENTATION_DISABLED);
        EXPECT_EQ(FrameWords(), raw);
    }
}

TEST_F(ClipAndViewportTest, APopWithNothingPushedIsRefusedInOneLineAndChangesNothing)
{
    SdlLogCapture log;
    EXPECT_FALSE(renderer.PopClip());
    renderer.PushClip({10, 10, 20, 20});
    EXPECT_TRUE(renderer.PopClip());
    // The stack is empty again after one push and one pop, so this is refused like the first and
    // logs the second line.
    EXPECT_FALSE(renderer.PopClip());
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"PopClip: no clip rectangle pushed",
                                                        "PopClip: no clip rectangle pushed"}));
    // Popping the last clip must turn clipping off in SDL too, not leave the last rectangle in
    // force.
    EXPECT_FALSE(SDL_RenderClipEnabled(renderer.GetSDLRenderer()));
}

TEST_F(ClipAndViewportTest, AViewportWithoutAreaIsRefusedAndTheOldOneKept)
{
    SdlLogCapture log;
    renderer.SetViewport({20, 30, 100, 50});
    renderer.SetViewport({0, 0, 0, 50});
    renderer.SetViewport({0, 0, 50, -3});
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Viewport not set: 0 x 50 has no area",
                                                        "Viewport not set: 50 x -3 has no area"}));
    SDL_Rect kept{};
    // Asks SDL itself, which shows that neither refused size got through to it.
    SDL_GetRenderViewport(renderer.GetSDLRenderer(), &kept);
    EXPECT_EQ((std::vector<int>{kept.x, kept.y, kept.w, kept.h}),
              (std::vector<int>{20, 30, 100, 50}));
}

TEST_F(ClipAndViewportTest, ResettingTheDrawStateDrawsOnTheWholeWindowAgain)
{
    renderer.SetViewport({20, 30, 100, 50});
    renderer.PushClip({0, 0, 10, 10});
    renderer.PushClip({0, 0, 5, 5});
    renderer.ResetDrawState();
    renderer.Clear();
    renderer.DrawRect(0, 0, kWidth, kHeight, {255, 255, 255, 255});
    EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), kWidth * kHeight);
    SdlLogCapture log;
    // Two clips were pushed and not popped, so a refusal here shows that the reset emptied the
    // stack and did not just lift the clip.
    EXPECT_FALSE(renderer.PopClip());
}

} // namespace
