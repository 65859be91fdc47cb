// The overlay's key chord and its drawing in the top-left corner.
#include "pinewhistle/FpsOverlay.h"

#include "RobotoRendererTest.h"
#include "pinewhistle/input/Input.h"
#include "pinewhistle/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

// Sends the key through Input::HandleEvent, so SwitchHeld reads state set by an event. The event's
// type and its down flag are kept in agreement.
void SetHeld(SDL_Scancode key, bool held)
{
    SDL_Event event{};
    event.type = held ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
    event.key.scancode = key;
    event.key.down = held;
    Input::HandleEvent(event);
}

// Each key a row below may hold. The test releases exactly these between rows, so a key added to a
// row but not here would stay held into the next one.
const std::vector<SDL_Scancode> kChordKeys = {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL,
                                              SDL_SCANCODE_LALT, SDL_SCANCODE_RALT, SDL_SCANCODE_B};

} // namespace

TEST(FpsOverlay, SwitchNeedsLeftCtrlLeftAltAndB)
{
    struct Case {
        const char* name;
        std::vector<SDL_Scancode> held;
        bool switches;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"left ctrl + left alt + b", {SDL_SCANCODE_LCTRL, SDL_SCANCODE_LALT, SDL_SCANCODE_B}, true},
        {"left ctrl + left alt", {SDL_SCANCODE_LCTRL, SDL_SCANCODE_LALT}, false},
        {"left ctrl + b", {SDL_SCANCODE_LCTRL, SDL_SCANCODE_B}, false},
        {"left alt + b", {SDL_SCANCODE_LALT, SDL_SCANCODE_B}, false},
        {"right ctrl + right alt + b",
         {SDL_SCANCODE_RCTRL, SDL_SCANCODE_RALT, SDL_SCANCODE_B},
         false},
        {"right ctrl + left alt + b",
         {SDL_SCANCODE_RCTRL, SDL_SCANCODE_LALT, SDL_SCANCODE_B},
         false},
        {"all five", kChordKeys, true},
    };
    // Input is reached through static calls and its held keys outlast a row, so each row first
    // releases the whole chord and then presses its own keys.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const SDL_Scancode key : kChordKeys) {
            SetHeld(key, false);
        }
        for (const SDL_Scancode key : c.held) {
            SetHeld(key, true);
        }
        EXPECT_EQ(FpsOverlay::SwitchHeld(), c.switches);
    }
    // The last row holds all five keys, which would otherwise still read as held in later tests of
    // the same process.
    for (const SDL_Scancode key : kChordKeys) {
        SetHeld(key, false);
    }
}

using FpsOverlayDrawTest = RobotoRendererTest;

TEST_F(FpsOverlayDrawTest, DrawsTheFigureAtTheTopLeftInItsOwnSize)
{
    int w = 0;
    int h = 0;
    // The box of the same text at size 24. A figure drawn larger or away from the corner would
    // light pixels outside it and fail the two zero counts.
    MeasureText("144", 24, w, h);

    renderer.Clear();
    FpsOverlay::Draw(144, renderer, textRenderer);
    EXPECT_GT(LitPixelsIn(0, 0, w, h), 20);
    EXPECT_EQ(LitPixelsIn(w, 0, kWidth - w, kHeight), 0) << "nothing right of the figure";
    EXPECT_EQ(LitPixelsIn(0, h, w, kHeight - h), 0) << "nothing below the figure";
    // A white figure: every lit pixel is grey, the fully covered ones white.
    bool sawWhite = false;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba c = PixelAt(x, y);
            // Smoothed glyph edges are white blended over black, which gives equal channels at
            // whatever coverage.
            ASSERT_TRUE(c.r == c.g && c.g == c.b);
            sawWhite = sawWhite || c == kOpaqueWhite;
        }
    }
    EXPECT_TRUE(sawWhite);
}

TEST_F(FpsOverlayDrawTest, DrawsNothingWithoutItsFont)
{
    // A manager into which nothing was loaded, so Draw finds no font and has to leave the cleared
    // picture black.
    FontManager noFonts;
    TextRenderer withoutFonts(renderer.GetSDLRenderer(), &noFonts);
    renderer.Clear();
    FpsOverlay::Draw(60, renderer, withoutFonts);
    EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), 0);
}
