// Typed text through SDL's own event queue on the dummy driver: text events pushed with
// SDL_PushEvent and taken by the frame's pump, as the platform's would be.
#include "pinewhistle/input/TextInput.h"

#include "SdlLogCapture.h"
#include "input/InputDevices.h"
#include "pinewhistle/graphics/Window.h"
#include "pinewhistle/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

// Text belongs to the frame that polls it: what was pushed since the last call is what GetText
// returns after this one, and BeginFrame has by then dropped the text before it.
void PumpFrame()
{
    InputDevices::BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Input::HandleEvent(event);
    }
}

// SDL keeps the pointer of a pushed event's text: the caller's string must outlive the pump.
void PushText(Uint32 type, const std::string& text)
{
    SDL_Event event{};
    event.type = type;
    if (type == SDL_EVENT_TEXT_EDITING) {
        event.edit.text = text.c_str();
    } else {
        event.text.text = text.c_str();
    }
    // A failed assertion leaves just this helper; the calling test is marked as failed but goes
    // on.
    ASSERT_TRUE(SDL_PushEvent(&event)) << SDL_GetError();
}

const std::string kReplacement = "\xEF\xBF\xBD";

} // namespace

// Gives each test an initialised SDL, a window and text input turned on. Start is refused without
// a window, so the order in SetUp matters, and TearDown undoes it backwards.
class TextInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
        ASSERT_TRUE(window.Create("TextInputTest", 200, 100)) << SDL_GetError();
        ASSERT_TRUE(TextInput::Start());
        // Takes the events that creating the window queued, so that a test's first frame starts
        // from an empty queue.
        PumpFrame();
    }
    void TearDown() override
    {
        TextInput::Stop();
        // Called by hand because the member itself is destroyed only after TearDown, when SDL has
        // already quit.
        window.Destroy();
        SDL_Quit();
    }

    Window window;
};

TEST_F(TextInputTest, TheFramesTextIsItsEventsInOrderAlwaysValidUtf8)
{
    struct Case {
        const char* name;
        std::vector<std::string> events;
        std::string expected;
    };
    const std::string eAcute = "\xC3\xA9";
    const std::string euro = "\xE2\x82\xAC";
    const std::string grinning = "\xF0\x9F\x98\x80"; // U+1F600, four bytes
    // A broken sequence gives one replacement for as much of it as was a valid beginning: E2 82
    // before z gives one. Where the second byte already rules the lead out, each byte counts
    // alone, so ED A0 80 gives three and F4 90 80 80 gives four. Events are repaired one by one:
    // E2 82 and AC in two events do not join into a euro sign.
    const Case cases[] = {
        {"one letter", {"a"}, "a"},
        {"several events appended in order", {"ab", "c", eAcute, "d"}, "abc" + eAcute + "d"},
        {"two, three and four bytes", {eAcute, euro, grinning}, eAcute + euro + grinning},
        {"a lone continuation byte", {"a\x80z"}, "a" + kReplacement + "z"},
        {"a sequence cut short", {"\xE2\x82z"}, kReplacement + "z"},
        {"a sequence cut across two events", {"\xE2\x82", "\xAC"}, kReplacement + kReplacement},
        {"an overlong slash", {"\xC0\xAF"}, kReplacement + kReplacement},
        {"a surrogate", {"\xED\xA0\x80"}, kReplacement + kReplacement + kReplacement},
        {"past U+10FFFF",
         {"\xF4\x90\x80\x80"},
         kReplacement + kReplacement + kReplacement + kReplacement},
        {"bytes that lead nothing", {"\xF5\xFF"}, kReplacement + kReplacement},
        {"the largest code point", {"\xF4\x8F\xBF\xBF"}, "\xF4\x8F\xBF\xBF"},
        {"an empty text", {""}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& text : c.events) {
            PushText(SDL_EVENT_TEXT_INPUT, text);
        }
        PumpFrame();
        EXPECT_EQ(TextInput::GetText(), c.expected);
        PumpFrame();
        EXPECT_EQ(TextInput::GetText(), "") << "the frame after";
    }
}

TEST_F(TextInputTest, SeveralHundredBytesInOneFrameArriveWhole)
{
    const std::string long1(700, 'x');
    // Two-byte characters, so that a cut at an odd byte would show as a replacement. In all, 700 +
    // 400 + 300 bytes arrive from 302 events in one frame.
    std::string long2;
    for (int i = 0; i < 200; ++i) {
        long2 += "\xC3\xA9";
    }
    std::vector<std::string> many(300, "k");
    PushText(SDL_EVENT_TEXT_INPUT, long1);
    PushText(SDL_EVENT_TEXT_INPUT, long2);
    for (const std::string& text : many) {
        PushText(SDL_EVENT_TEXT_INPUT, text);
    }
    PumpFrame();
    EXPECT_EQ(TextInput::GetText(), long1 + long2 + std::string(300, 'k'));
}

TEST_F(TextInputTest, EditingKeysStillReachTheKeyTables)
{
    const std::string text = "a";
    PushText(SDL_EVENT_TEXT_INPUT, text);
    SDL_Event key{};
    key.type = SDL_EVENT_KEY_DOWN;
    key.key.scancode = SDL_SCANCODE_BACKSPACE;
    key.key.down = true;
    ASSERT_TRUE(SDL_PushEvent(&key));
    PumpFrame();
    EXPECT_EQ(TextInput::GetText(), "a");
    EXPECT_TRUE(Input::IsKeyDown(SDL_SCANCODE_BACKSPACE));
}

TEST_F(TextInputTest, NothingIsTakenWhileOff)
{
    const std::string early = "early";
    PushText(SDL_EVENT_TEXT_INPUT, early);
    // The text is already queued but not yet polled; a stop before the frame is enough to keep it
    // out.
    TextInput::Stop();
    EXPECT_FALSE(TextInput::IsActive());
    PumpFrame();
    EXPECT_EQ(TextInput::GetText(), "");

    ASSERT_TRUE(TextInput::Start());
    EXPECT_TRUE(TextInput::IsActive());
    const std::string typed = "typed";
    PushText(SDL_EVENT_TEXT_INPUT, typed);
    PumpFrame();
    EXPECT_EQ(TextInput::GetText(), "typed");
    TextInput::Stop();
    EXPECT_EQ(TextInput::GetText(), "") << "stopping drops the frame's text";
}

TEST_F(TextInputTest, TheCompositionIsKeptUntilTheTextIsCommitted)
{
    struct Step {
        Uint32 type;
        std::string text;
        std::string composition;
        std::string typed;
    };
    const std::string ka = "\xE3\x81\x8B"; // the kana KA
    // The steps build on each other. Each editing event replaces the whole composition, so k gives
    // way to the kana instead of preceding it, and an empty one clears it. The final text event
    // puts the kana into the frame's text and empties the composition.
    const Step steps[] = {
        {SDL_EVENT_TEXT_EDITING, "k", "k", ""},
        {SDL_EVENT_TEXT_EDITING, ka, ka, ""},
        {SDL_EVENT_TEXT_EDITING, "\xE3\x81", kReplacement, ""},
        {SDL_EVENT_TEXT_EDITING, "", "", ""},
        {SDL_EVENT_TEXT_EDITING, ka, ka, ""},
        {SDL_EVENT_TEXT_INPUT, ka, "", ka},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        PushText(step.type, step.text);
        PumpFrame();
        EXPECT_EQ(TextInput::GetComposition(), step.composition);
        EXPECT_EQ(TextInput::GetText(), step.typed);
    }
    const std::string composing = "x";
    PushText(SDL_EVENT_TEXT_EDITING, composing);
    PumpFrame();
    TextInput::Stop();
    EXPECT_EQ(TextInput::GetComposition(), "") << "stopping drops the composition";
}

TEST(TextInput, StartWithoutAWindowIsRefusedWithOneLine)
{
    SdlLogCapture log;
    // This test uses no fixture, so it has created no window.
    EXPECT_FALSE(TextInput::Start());
    EXPECT_FALSE(TextInput::IsActive());
    EXPECT_EQ(log.Messages().size(), 1u);
}

TEST(TextInput, EraseLastCharacterTakesAWholeCodePoint)
{
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // A character goes whole only when its lead byte and its continuation bytes match in number;
    // otherwise just the last byte goes. E2 wants two more bytes, so E2 82 loses 82 alone; C3
    // wants one, so C3 A4 A4 loses the second A4. Five stray 80 bytes become four.
    const Case cases[] = {
        {"empty", "", ""},
        {"ASCII", "abc", "ab"},
        {"two bytes", "a\xC3\xA4", "a"},
        {"three bytes", "a\xE2\x82\xAC", "a"},
        {"four bytes", "a\xF0\x9F\x98\x80", "a"},
        {"the only character", "\xC3\xA4", ""},
        {"a stray continuation byte", "a\x80", "a"},
        {"a character cut short", "a\xE2\x82", "a\xE2"},
        {"a continuation byte too many", "\xC3\xA4\xA4", "\xC3\xA4"},
        {"continuation bytes only", "\x80\x80\x80\x80\x80", "\x80\x80\x80\x80"},
        {"the replacement character", "a\xEF\xBF\xBD", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        TextInput::EraseLastCharacter(text);
        EXPECT_EQ(text, c.expected);
    }
}
