// Input's state tables driven with real SDL events.
#include "pinewhistle/input/Input.h"

#include "EdgeFlags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, bool repeat = false)
{
    SDL_Event event{};
    event.type = type;
    event.key.scancode = scancode;
    event.key.repeat = repeat;
    event.key.down = type == SDL_EVENT_KEY_DOWN;
    return event;
}

// The type alone tells a press from a release here: the event's own down field is not set, unlike
// in KeyEvent.
SDL_Event ButtonEvent(Uint32 type, Uint8 button, float x = 0.0f, float y = 0.0f)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MotionEvent(float x, float y)
{
    SDL_Event event{};
    event.type = SDL_EVENT_MOUSE_MOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Down, Repeat and Up become events; Clear stands for the start of a new frame and is a call to
// ClearFrameState instead.
enum class Step { Down, Repeat, Up, Clear };

struct StateCase {
    std::string name;
    std::vector<Step> steps;
    EdgeFlags expected;
};

// Down follows the last event, while pressed and released stay set until the clear, so down, up,
// down gives all three. A press counts only from the up state: after a clear, another down of a
// held key gives {true, false, false}. An up needs no earlier down to set released.
const std::vector<StateCase> kStateCases = {
    {"nothing happened", {}, {false, false, false}},
    {"down", {Step::Down}, {true, true, false}},
    {"down, repeat", {Step::Down, Step::Repeat}, {true, true, false}},
    {"down, repeat, up", {Step::Down, Step::Repeat, Step::Up}, {false, true, true}},
    {"up without down", {Step::Up}, {false, false, true}},
    {"pressed stays after up and a second down",
     {Step::Down, Step::Up, Step::Down},
     {true, true, true}},
    {"clear keeps a held key held", {Step::Down, Step::Clear}, {true, false, false}},
    {"clear after up", {Step::Down, Step::Up, Step::Clear}, {false, false, false}},
    {"down after clear while held is no new press",
     {Step::Down, Step::Clear, Step::Repeat},
     {true, false, false}},
};

// Each case uses its own identifier, one that no other test touches, so the cases do not see
// each other's entries.
SDL_Scancode ScancodeFor(std::size_t caseIndex)
{
    // The nine cases take F13 to F21. The function keys run without a gap up to F24, which leaves
    // room for three more cases before the numbers leave them.
    return static_cast<SDL_Scancode>(SDL_SCANCODE_F13 + static_cast<int>(caseIndex));
}

Uint8 ButtonFor(std::size_t caseIndex)
{
    // The nine cases take 100 to 108, away from the low button numbers of the other tests. The
    // cast keeps its value up to index 155.
    return static_cast<Uint8>(100 + caseIndex);
}

} // namespace

namespace {

// Plays every state case on its own identifier, the event of each step made by eventFor, and
// compares the three flags that flagsOf reads back.
void PlayStateCases(const std::function<SDL_Event(Step, std::size_t)>& eventFor,
                    const std::function<EdgeFlags(std::size_t)>& flagsOf)
{
    for (std::size_t i = 0; i < kStateCases.size(); ++i) {
        const StateCase& c = kStateCases[i];
        SCOPED_TRACE(c.name);
        for (const Step step : c.steps) {
            if (step == Step::Clear) {
                // Clears the edges of every identifier, not just this case's, which is why each
                // case is compared before the next one starts.
                Input::ClearFrameState();
            } else {
                Input::HandleEvent(eventFor(step, i));
            }
        }
        EXPECT_EQ(flagsOf(i), c.expected);
    }
}

} // namespace

TEST(Input, KeyStateFollowsTheEventSequence)
{
    PlayStateCases(
        [](Step step, std::size_t i) {
            return KeyEvent(step == Step::Up ? SDL_EVENT_KEY_UP : SDL_EVENT_KEY_DOWN,
                            ScancodeFor(i), step == Step::Repeat);
        },
        [](std::size_t i) {
            const SDL_Scancode key = ScancodeFor(i);
            return EdgeFlags{Input::IsKeyDown(key), Input::IsKeyPressed(key),
                             Input::IsKeyReleased(key)};
        });
}

TEST(Input, MouseButtonStateFollowsTheEventSequence)
{
    // A button has no repeat: a second down is just another down.
    PlayStateCases(
        [](Step step, std::size_t i) {
            // Down and Repeat make the same event, so the rule that a held button gives no new
            // press has to come from the stored state and not from a flag.
            return ButtonEvent(step == Step::Up ? SDL_EVENT_MOUSE_BUTTON_UP
                                                : SDL_EVENT_MOUSE_BUTTON_DOWN,
                               ButtonFor(i));
        },
        [](std::size_t i) {
            const Uint8 button = ButtonFor(i);
            return EdgeFlags{Input::IsMouseButtonDown(button), Input::IsMouseButtonPressed(button),
                             Input::IsMouseButtonReleased(button)};
        });
}

TEST(Input, PointerTruncatesTowardZeroAndMovesOnlyWithMotion)
{
    struct Case {
        float x, y;
        int expectedX, expectedY;
    };
    // A pushed event may carry any float: past int's range the position stays at its end.
    const float huge = 1e30f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Floats just below 2^31 lie 128 apart, so the largest one that fits an int is 2147483520,
    // which is INT_MAX - 127. The lower end, -2^31, is itself a float and needs no such step.
    const int most = std::numeric_limits<int>::max() - 127;
    const int least = std::numeric_limits<int>::min();
    // Truncation turns -0.5 into 0 and -1.7 into -1, where rounding down would give -1 and -2. NaN
    // reads as 0. The row with 12 and 34.99 must stay last, as the checks after the loop expect
    // the pointer at (12, 34).
    for (const Case& c :
         {Case{huge, -huge, most, least}, Case{nan, 3.5f, 0, 3}, Case{799.9f, 0.6f, 799, 0},
          Case{-0.5f, -1.7f, 0, -1}, Case{12.0f, 34.99f, 12, 34}}) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        Input::HandleEvent(MotionEvent(c.x, c.y));
        EXPECT_EQ(Input::GetMouseX(), c.expectedX);
        EXPECT_EQ(Input::GetMouseY(), c.expectedY);
        const SDL_FPoint position = Input::GetMousePosition();
        // NaN is unequal even to itself, so it needs the second test. GetMousePosition keeps the
        // event's float even where the int is held at its end.
        EXPECT_TRUE(position.x == c.x || (std::isnan(position.x) && std::isnan(c.x)))
            << "the position as the event gave it: " << position.x;
        EXPECT_EQ(position.y, c.y);
    }
    Input::HandleEvent(ButtonEvent(SDL_EVENT_MOUSE_BUTTON_DOWN, SDL_BUTTON_LEFT, 300.0f, 200.0f));
    Input::HandleEvent(ButtonEvent(SDL_EVENT_MOUSE_BUTTON_UP, SDL_BUTTON_LEFT, 300.0f, 200.0f));
    EXPECT_EQ(Input::GetMouseX(), 12) << "button events carry a position but do not move";
    EXPECT_EQ(Input::GetMouseY(), 34);
    Input::ClearFrameState();
    EXPECT_EQ(Input::GetMouseX(), 12) << "clearing the edges leaves the pointer";
    EXPECT_EQ(Input::GetMouseY(), 34);
}

TEST(Input, WheelSumsItsEventsUntilTheEdgesAreForgotten)
{
    // Notches of a wheel, a touchpad's fractions, and an event of a wheel whose direction the
    // player's system flips: its values are taken as SDL gives them.
    SDL_Event event{};
    event.type = SDL_EVENT_MOUSE_WHEEL;
    for (const SDL_FPoint by : {SDL_FPoint{0.0f, 1.0f}, SDL_FPoint{0.25f, -0.5f}}) {
        event.wheel.x = by.x;
        event.wheel.y = by.y;
        Input::HandleEvent(event);
    }
    event.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    event.wheel.x = -1.0f;
    event.wheel.y = 2.0f;
    Input::HandleEvent(event);
    // x is 0 + 0.25 - 1 and y is 1 - 0.5 + 2. Had the flipped event been negated, they would be
    // 1.25 and -1.5. The values are exact in binary, so plain equality will do.
    EXPECT_EQ(Input::GetMouseWheel().x, -0.75f);
    EXPECT_EQ(Input::GetMouseWheel().y, 2.5f);
    EXPECT_EQ(Input::GetMouseX(), 0) << "the wheel does not move the pointer";
    Input::ClearFrameState();
    EXPECT_EQ(Input::GetMouseWheel().x, 0.0f);
    EXPECT_EQ(Input::GetMouseWheel().y, 0.0f);
}

TEST(Input, KeyboardAndMouseTablesAreSeparate)
{
    Input::HandleEvent(KeyEvent(SDL_EVENT_KEY_DOWN, static_cast<SDL_Scancode>(1)));
    EXPECT_TRUE(Input::IsKeyDown(static_cast<SDL_Scancode>(1)));
    EXPECT_FALSE(Input::IsMouseButtonDown(1));
    Input::HandleEvent(ButtonEvent(SDL_EVENT_MOUSE_BUTTON_DOWN, 4));
    EXPECT_TRUE(Input::IsMouseButtonDown(4));
    EXPECT_FALSE(Input::IsKeyDown(static_cast<SDL_Scancode>(4)));
}

TEST(Input, OtherEventsChangeNothing)
{
    const SDL_Scancode key = SDL_SCANCODE_F7;
    for (const Uint32 type : {Uint32{SDL_EVENT_QUIT}, Uint32{SDL_EVENT_MOUSE_WHEEL},
                              Uint32{SDL_EVENT_TEXT_INPUT}, Uint32{SDL_EVENT_WINDOW_RESIZED}}) {
        SDL_Event event = KeyEvent(SDL_EVENT_KEY_DOWN, key);
        // The payload is still a press of F7 under another type, so code that read the key fields
        // without looking at the type first would show F7 as down.
        event.type = type;
        Input::HandleEvent(event);
    }
    EXPECT_FALSE(Input::IsKeyDown(key));
    EXPECT_FALSE(Input::IsKeyPressed(key));
}

TEST(Input, TheOverlayChordCanBeHeldAtOnce)
{
    for (const SDL_Scancode key : {SDL_SCANCODE_LCTRL, SDL_SCANCODE_LALT, SDL_SCANCODE_B}) {
        Input::HandleEvent(KeyEvent(SDL_EVENT_KEY_DOWN, key));
    }
    EXPECT_TRUE(Input::IsKeyDown(SDL_SCANCODE_LCTRL));
    EXPECT_TRUE(Input::IsKeyDown(SDL_SCANCODE_LALT));
    EXPECT_TRUE(Input::IsKeyDown(SDL_SCANCODE_B));
    for (const SDL_Scancode key : {SDL_SCANCODE_LCTRL, SDL_SCANCODE_LALT, SDL_SCANCODE_B}) {
        // Key state outlives the test, and ClearFrameState keeps held keys held, so they are let
        // go for whatever runs next in the process.
        Input::HandleEvent(KeyEvent(SDL_EVENT_KEY_UP, key));
    }
}
