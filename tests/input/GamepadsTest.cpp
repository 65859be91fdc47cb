// Gamepads driven through SDL's virtual joysticks on the dummy driver: every state change goes
// through SDL's event queue and Input::HandleEvent, as a real controller's does.
#include "pinewhistle/input/Gamepads.h"

#include "EdgeFlags.h"
#include "SdlLogCapture.h"
#include "TempDirectory.h"
#include "VirtualGamepad.h"
#include "input/AxisReading.h"
#include "input/InputDevices.h"
#include "pinewhistle/input/Input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

constexpr SDL_GamepadButton kSouth = SDL_GAMEPAD_BUTTON_SOUTH;

// One frame's event pump as the engine runs it: the frame state forgotten first, then every
// queued event handed to Input.
void PumpFrame()
{
    // Forgetting comes first: after the loop it would wipe the edges and connection lists that
    // this frame's events have just filled.
    InputDevices::BeginFrame();
    SDL_Event event;
    // SDL_PollEvent pumps the devices too, so a change made to a virtual pad since the last frame
    // arrives here even without a call to SDL_PumpEvents.
    while (SDL_PollEvent(&event)) {
        Input::HandleEvent(event);
    }
}

// The player whose gamepad has the name; 0 when none has.
int PlayerNamed(const std::string& name)
{
    // Stops at the first match, so pads that are looked up by name need names of their own. Player
    // numbers start at 1, which leaves 0 to mean nobody.
    for (const int player : Gamepads::Players()) {
        if (Gamepads::GetName(player) == name) {
            return player;
        }
    }
    return 0;
}

EdgeFlags ButtonFlags(int player, SDL_GamepadButton button)
{
    // The order is down, pressed, released, as in the braced values the tests compare with: a
    // press and a release within one frame read as {false, true, true}.
    return {Gamepads::IsButtonDown(player, button), Gamepads::IsButtonPressed(player, button),
            Gamepads::IsButtonReleased(player, button)};
}

} // namespace

// Starts Gamepads for each test and clears its state away afterwards. A test plugs virtual pads in
// with Plug, changes them, runs PumpFrame and then queries Gamepads by player number.
class GamepadsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Gamepads::Start()) << SDL_GetError(); }
    void TearDown() override
    {
        pads.clear();
        // The test that ends with SDL_Quit gets here with nothing left running, so Stop has to
        // bear a call in that state.
        Gamepads::Stop();
        // The dead zone can be set while Gamepads is stopped, as here. Putting it back keeps one
        // test's setting from shifting the axis values another expects.
        ASSERT_TRUE(Gamepads::SetDeadZone(Gamepads::kDefaultDeadZone));
    }

    // Attaches a pad; Gamepads learns of it in the next pumped frame. The reference stays valid
    // while more pads are plugged in, because the vector moves only the owning pointers, and it
    // ends with pads.clear().
    VirtualGamepad& Plug(const std::string& name = "Virtual Gamepad", bool rumble = true)
    {
        pads.push_back(std::make_unique<VirtualGamepad>(VirtualGamepad::Options{name, rumble}));
        return *pads.back();
    }

    // Owns the pads in the order of plugging. Destroying them disconnects them, and the next frame
    // reports the removals.
    std::vector<std::unique_ptr<VirtualGamepad>> pads;
};

TEST_F(GamepadsTest, ButtonsAreHeldPressedAndReleasedPerFrame)
{
    enum class Act { Down, Up, Unplug };
    struct Case {
        const char* name;
        std::vector<std::vector<Act>> frames; // each frame's actions, pumped one by one
        EdgeFlags expected;                   // in the last frame
        bool connected;
    };
    // Down is the state after the last event, while pressed and released each remember that their
    // event occurred in the frame. From held, up and down in one frame therefore give all three.
    // Losing the gamepad counts as a release, so a press and an unplug give {false, true, true}.
    const Case cases[] = {
        {"down", {{Act::Down}}, {true, true, false}, true},
        {"held into the next frame", {{Act::Down}, {}}, {true, false, false}, true},
        {"down and up in one frame", {{Act::Down, Act::Up}}, {false, true, true}, true},
        {"up", {{Act::Down}, {Act::Up}}, {false, false, true}, true},
        {"a frame after the up", {{Act::Down}, {Act::Up}, {}}, {false, false, false}, true},
        {"up, down in one frame", {{Act::Down}, {Act::Up, Act::Down}}, {true, true, true}, true},
        {"unplugged while held", {{Act::Down}, {Act::Unplug}}, {false, false, true}, false},
        {"a frame after the unplug",
         {{Act::Down}, {Act::Unplug}, {}},
         {false, false, false},
         false},
        {"pressed and unplugged in one frame",
         {{}, {Act::Down, Act::Unplug}},
         {false, true, true},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualGamepad& pad = Plug();
        PumpFrame();
        ASSERT_EQ(Gamepads::Players(), std::vector<int>{1});
        for (const std::vector<Act>& frame : c.frames) {
            InputDevices::BeginFrame();
            for (const Act act : frame) {
                if (act == Act::Unplug) {
                    pad.Unplug();
                } else {
                    pad.Button(kSouth, act == Act::Down);
                }
                // Each action has to become an event before the next one changes the pad. Without
                // this pump, a down and an up in one frame could cancel out and leave no event at
                // all.
                SDL_PumpEvents();
            }
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                Input::HandleEvent(event);
            }
        }
        EXPECT_EQ(ButtonFlags(1, kSouth), c.expected);
        EXPECT_EQ(Gamepads::IsConnected(1), c.connected);
        EXPECT_EQ(ButtonFlags(1, SDL_GAMEPAD_BUTTON_EAST), (EdgeFlags{false, false, false}))
            << "another button";
        pads.clear();
        // The first frame takes the removal. The second forgets the edges it left, so the next
        // case begins with player 1 free and its flags clear.
        PumpFrame();
        PumpFrame();
        ASSERT_TRUE(Gamepads::Players().empty());
    }
}

TEST_F(GamepadsTest, PlayerNumbersStayWhileConnectedAndTheLowestFreeIsGiven)
{
    enum class Op { Plug, Unplug };
    struct Step {
        Op op;
        std::string pad;
    };
    struct Case {
        const char* name;
        std::vector<std::vector<Step>> frames;
        std::map<std::string, int> players; // 0: not connected
    };
    // Numbers belong to connections, not to devices. In the last case A is player 1 and leaves, B
    // takes the freed 1, and A comes back as 2. In the case before, B arrives in the frame in
    // which A leaves: 1 is still taken, so B gets 2, and C gets 1 a frame later.
    const Case cases[] = {
        {"the first connected is player 1",
         {{{Op::Plug, "A"}}, {{Op::Plug, "B"}}},
         {{"A", 1}, {"B", 2}}},
        {"several in one frame take numbers in order",
         {{{Op::Plug, "A"}, {Op::Plug, "B"}, {Op::Plug, "C"}}},
         {{"A", 1}, {"B", 2}, {"C", 3}}},
        {"the others keep theirs when one leaves",
         {{{Op::Plug, "A"}, {Op::Plug, "B"}, {Op::Plug, "C"}}, {{Op::Unplug, "B"}}},
         {{"A", 1}, {"B", 0}, {"C", 3}}},
        {"a freed number goes to the next",
         {{{Op::Plug, "A"}, {Op::Plug, "B"}}, {{Op::Unplug, "A"}}, {{Op::Plug, "C"}}},
         {{"A", 0}, {"B", 2}, {"C", 1}}},
        {"a number is free only from the frame after its gamepad left",
         {{{Op::Plug, "A"}}, {{Op::Unplug, "A"}, {Op::Plug, "B"}}, {{Op::Plug, "C"}}},
         {{"A", 0}, {"B", 2}, {"C", 1}}},
        {"the same controller plugged in again",
         {{{Op::Plug, "A"}}, {{Op::Unplug, "A"}}, {{Op::Plug, "B"}}, {{Op::Plug, "A"}}},
         {{"A", 2}, {"B", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::unique_ptr<VirtualGamepad>> byName;
        for (const std::vector<Step>& frame : c.frames) {
            for (const Step& step : frame) {
                if (step.op == Op::Plug) {
                    byName[step.pad] =
                        std::make_unique<VirtualGamepad>(VirtualGamepad::Options{step.pad, true});
                } else {
                    byName[step.pad]->Unplug();
                }
                // Pumped step by step, so that one frame's connections and removals queue in the
                // order listed. The numbers given depend on that order.
                SDL_PumpEvents();
            }
            PumpFrame();
        }
        for (const auto& [pad, player] : c.players) {
            EXPECT_EQ(PlayerNamed(pad), player) << "gamepad " << pad;
        }
        byName.clear();
        PumpFrame();
        PumpFrame();
        ASSERT_TRUE(Gamepads::Players().empty());
    }
}

TEST_F(GamepadsTest, ConnectionsAreSeenInTheFrameTheyHappen)
{
    VirtualGamepad& pad = Plug("Connected Pad");
    PumpFrame();
    EXPECT_EQ(Gamepads::ConnectedThisFrame(), std::vector<int>{1});
    EXPECT_TRUE(Gamepads::DisconnectedThisFrame().empty());
    EXPECT_EQ(Gamepads::GetName(1), "Connected Pad");
    PumpFrame();
    EXPECT_TRUE(Gamepads::ConnectedThisFrame().empty()) << "the frame after";
    EXPECT_TRUE(Gamepads::IsConnected(1));

    pad.Unplug();
    PumpFrame();
    EXPECT_EQ(Gamepads::DisconnectedThisFrame(), std::vector<int>{1});
    EXPECT_FALSE(Gamepads::IsConnected(1));
    EXPECT_EQ(Gamepads::GetName(1), "") << "a player without a gamepad has no name";
    PumpFrame();
    EXPECT_TRUE(Gamepads::DisconnectedThisFrame().empty()) << "the frame after";
}

TEST_F(GamepadsTest, ARemovalWithoutButtonUpsStillReleasesWhatWasHeld)
{
    // SDL sends button-ups before a removal of its own; a removal that comes without them (a
    // driver that loses the device at once) must release the buttons all the same.
    VirtualGamepad& pad = Plug();
    pad.Button(kSouth, true);
    PumpFrame();
    PumpFrame();
    ASSERT_TRUE(Gamepads::IsButtonDown(1, kSouth));
    // Made by hand with the id of a pad that stays attached. SDL has no removal of its own to
    // report and adds no button-up, so the release checked below comes from the handling of this
    // event.
    SDL_Event removed{};
    removed.type = SDL_EVENT_GAMEPAD_REMOVED;
    removed.gdevice.which = pad.Id();
    ASSERT_TRUE(SDL_PushEvent(&removed)) << SDL_GetError();
    PumpFrame();
    EXPECT_EQ(ButtonFlags(1, kSouth), (EdgeFlags{false, false, true}));
    EXPECT_FALSE(Gamepads::IsConnected(1));
    EXPECT_EQ(Gamepads::DisconnectedThisFrame(), std::vector<int>{1});
}

TEST_F(GamepadsTest, AGamepadConnectedAndRemovedInOneFrameLeavesNothing)
{
    // Both happen before the frame is pumped, so the device is already gone when its connection
    // event is read.
    Plug("Brief").Unplug();
    PumpFrame();
    EXPECT_TRUE(Gamepads::Players().empty());
    EXPECT_FALSE(Gamepads::IsButtonDown(1, kSouth));
    Plug("Next");
    PumpFrame();
    EXPECT_EQ(PlayerNamed("Next"), 1);
}

TEST_F(GamepadsTest, SixteenGamepadsAtOnceEachWithItsOwnButtons)
{
    constexpr int kPads = 16;
    for (int i = 0; i < kPads; ++i) {
        Plug("Pad " + std::to_string(i));
    }
    PumpFrame();
    ASSERT_EQ(Gamepads::Players().size(), static_cast<std::size_t>(kPads));
    // Every other pad holds South.
    for (int i = 0; i < kPads; i += 2) {
        // Even pads are odd players: pad 0 is player 1, pad 2 is player 3. That is why the release
        // check below uses player % 2 == 1.
        pads[static_cast<std::size_t>(i)]->Button(kSouth, true);
    }
    PumpFrame();
    for (int i = 0; i < kPads; ++i) {
        SCOPED_TRACE("pad " + std::to_string(i));
        const int player = PlayerNamed("Pad " + std::to_string(i));
        EXPECT_EQ(player, i + 1);
        EXPECT_EQ(Gamepads::IsButtonDown(player, kSouth), i % 2 == 0);
    }
    pads.clear();
    PumpFrame();
    EXPECT_TRUE(Gamepads::Players().empty());
    EXPECT_EQ(Gamepads::DisconnectedThisFrame().size(), static_cast<std::size_t>(kPads));
    for (int player = 1; player <= kPads; ++player) {
        EXPECT_FALSE(Gamepads::IsButtonDown(player, kSouth)) << "player " << player;
        EXPECT_EQ(Gamepads::IsButtonReleased(player, kSouth), player % 2 == 1)
            << "player " << player;
    }
}

TEST_F(GamepadsTest, AxesReadThroughTheDeadZone)
{
    VirtualGamepad& pad = Plug();
    PumpFrame();
    struct Case {
        const char* name;
        SDL_GamepadAxis axis;
        Sint16 value; // the joystick's raw value
        float expected;
    };
    // A virtual trigger spans the joystick's whole range, which SDL maps onto the trigger's
    // 0...32767: its rest is the joystick's minimum.
    constexpr Sint16 kTriggerRest = -32768;
    // What lies beyond the dead zone is stretched back to 0...1. 16384 / 32767 is about 0.5, and
    // (0.5 - 0.24) / 0.76 is about 0.342. A trigger gets there from a raw 0, the middle of the
    // joystick's range. 7000 / 32767 is about 0.214, below 0.24, so it reads 0.
    const Case cases[] = {
        {"stick at its right end", SDL_GAMEPAD_AXIS_LEFTX, 32767, 1.0f},
        {"stick at its left end", SDL_GAMEPAD_AXIS_LEFTX, -32768, -1.0f},
        {"stick down at its end", SDL_GAMEPAD_AXIS_RIGHTY, 32767, 1.0f},
        {"stick inside the dead zone", SDL_GAMEPAD_AXIS_LEFTY, 7000, 0.0f},
        {"stick halfway", SDL_GAMEPAD_AXIS_LEFTX, 16384, (0.5f - 0.24f) / 0.76f},
        {"trigger at its end", SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, 32767, 1.0f},
        {"trigger halfway", SDL_GAMEPAD_AXIS_LEFT_TRIGGER, 0, (0.5f - 0.24f) / 0.76f},
        {"trigger at rest", SDL_GAMEPAD_AXIS_LEFT_TRIGGER, kTriggerRest, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool trigger =
            c.axis == SDL_GAMEPAD_AXIS_LEFT_TRIGGER || c.axis == SDL_GAMEPAD_AXIS_RIGHT_TRIGGER;
        pad.Axis(c.axis, c.value);
        PumpFrame();
        EXPECT_NEAR(Gamepads::GetAxis(1, c.axis), c.expected, 1e-4f);
        // Back to rest, so that one case does not disturb the next. A stick's two axes share one
        // dead zone: with LEFTX still at its end, LEFTY's 7000 would no longer read 0. A trigger
        // put to 0 would stay half pulled.
        pad.Axis(c.axis, trigger ? kTriggerRest : Sint16{0});
        PumpFrame();
    }
    // Left at its end, so that the 0 after unplugging comes from the removal and not from a stick
    // at rest.
    pad.Axis(SDL_GAMEPAD_AXIS_LEFTX, 32767);
    PumpFrame();
    pad.Unplug();
    PumpFrame();
    EXPECT_EQ(Gamepads::GetAxis(1, SDL_GAMEPAD_AXIS_LEFTX), 0.0f) << "unplugged";
}

TEST(AxisReading, SticksAndTriggersThroughTheDeadZone)
{
    struct Case {
        const char* name;
        Sint16 x;
        Sint16 y;
        float deadZone;
        float expectedX;
        float expectedY;
    };
    const float half = (0.5f - 0.24f) / 0.76f;
    // The dead zone is a circle around the centre, and rescaling the length keeps the direction.
    // For 7000, 7000 each axis is 0.2136 and the length 0.3021; (0.3021 - 0.24) / 0.76 is 0.0817,
    // and each axis gets 0.7071 of it, 0.0578. 7864 is the last whole value inside, as 0.24 *
    // 32767 is 7864.08. In the corners the length is held at 1, which leaves 0.70711 for each
    // axis.
    const Case sticks[] = {
        {"centre", 0, 0, 0.24f, 0.0f, 0.0f},
        {"on the dead zone's edge", 7864, 0, 0.24f, 0.0f, 0.0f},
        {"diagonal inside the circle", 5000, 5000, 0.24f, 0.0f, 0.0f},
        // Each axis alone is inside the dead zone; together they are out of it.
        {"diagonal outside the circle", 7000, 7000, 0.24f, 0.0578f, 0.0578f},
        {"half right", 16384, 0, 0.24f, half, 0.0f},
        {"half up", 0, -16384, 0.24f, 0.0f, -half},
        {"full corner is no longer than full travel", 32767, 32767, 0.24f, 0.70711f, 0.70711f},
        {"both minimum values", -32768, -32768, 0.24f, -0.70711f, -0.70711f},
        {"no dead zone", 16384, 0, 0.0f, 0.5f, 0.0f},
        {"a large dead zone", 32000, 0, 0.9f, (32000.0f / 32767.0f - 0.9f) / 0.1f, 0.0f},
    };
    for (const Case& c : sticks) {
        SCOPED_TRACE(c.name);
        const AxisReading::Stick stick = AxisReading::StickPosition(c.x, c.y, c.deadZone);
        EXPECT_NEAR(stick.x, c.expectedX, 1e-4f);
        EXPECT_NEAR(stick.y, c.expectedY, 1e-4f);
    }
    struct TriggerCase {
        const char* name;
        Sint16 value;
        float expected;
    };
    // SDL gives a trigger as 0...32767, so a negative value lies outside its range and reads as
    // rest, not as a negative pull.
    const TriggerCase triggers[] = {
        {"at rest", 0, 0.0f},
        {"below rest", -32768, 0.0f},
        {"inside the dead zone", 7000, 0.0f},
        {"halfway", 16384, half},
        {"at its end", 32767, 1.0f},
    };
    for (const TriggerCase& c : triggers) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(AxisReading::Trigger(c.value, 0.24f), c.expected, 1e-4f);
    }
}

TEST_F(GamepadsTest, TheDeadZoneIsSetWithinZeroToOneOnly)
{
    EXPECT_EQ(Gamepads::GetDeadZone(), 0.24f);
    struct Case {
        float value;
        bool accepted;
    };
    // 1 itself is refused: the readings are divided by 1 - deadZone, which would be 0 there. NaN
    // has its own row because it compares false with both ends of the range.
    const Case cases[] = {{0.0f, true},    {0.5f, true},      {0.99f, true},
                          {-0.01f, false}, {1.0f, false},     {7.0f, false},
                          {NAN, false},    {INFINITY, false}, {-INFINITY, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value);
        // The accepted values come first, so for the refused ones this is 0.99. A refusal that
        // fell back to the default would show.
        const float before = Gamepads::GetDeadZone();
        SdlLogCapture log;
        EXPECT_EQ(Gamepads::SetDeadZone(c.value), c.accepted);
        EXPECT_EQ(Gamepads::GetDeadZone(), c.accepted ? c.value : before);
        EXPECT_EQ(log.Messages().size(), c.accepted ? 0u : 1u);
    }
}

TEST_F(GamepadsTest, RumbleReachesTheMotorsOrIsRefusedWithOneLine)
{
    VirtualGamepad& motors = Plug("With Motors", true);
    Plug("Without Motors", false);
    PumpFrame();
    const int withMotors = PlayerNamed("With Motors");
    const int without = PlayerNamed("Without Motors");
    ASSERT_NE(withMotors, 0);
    ASSERT_NE(without, 0);

    EXPECT_TRUE(Gamepads::Rumble(withMotors, 0.5f, 1.0f, 200));
    // Strengths 0...1 map onto SDL's 16-bit motor range with rounding: 0.5 * 65535 is 32767.5,
    // which becomes 32768.
    EXPECT_EQ(motors.RumbleLow(), 32768);
    EXPECT_EQ(motors.RumbleHigh(), 65535);

    struct Case {
        const char* name;
        int player;
        float low;
        float high;
    };
    // The first three are refused for the player, the last three for a strength on a pad that has
    // motors. One bad strength refuses the whole call even when the other is in range.
    const Case refused[] = {
        {"a gamepad without motors", without, 0.5f, 0.5f},
        {"a player without a gamepad", 9, 0.5f, 0.5f},
        {"player 0", 0, 0.5f, 0.5f},
        {"a strength above 1", withMotors, 1.5f, 0.0f},
        {"a negative strength", withMotors, 0.0f, -0.5f},
        {"not a number", withMotors, NAN, 0.0f},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        SdlLogCapture log;
        EXPECT_FALSE(Gamepads::Rumble(c.player, c.low, c.high, 100));
        EXPECT_EQ(log.Messages().size(), 1u);
    }
    EXPECT_EQ(motors.RumbleLow(), 32768) << "a refused rumble reaches no motor";
}

TEST_F(GamepadsTest, EventsItCannotPlaceChangeNothing)
{
    VirtualGamepad& pad = Plug();
    PumpFrame();
    const SDL_JoystickID known = pad.Id();
    const SDL_JoystickID unknown = known + 1000;
    struct Case {
        const char* name;
        Uint32 type;
        SDL_JoystickID which;
        Uint8 index; // button or axis
    };
    const Case cases[] = {
        {"a button of a gamepad never seen", SDL_EVENT_GAMEPAD_BUTTON_DOWN, unknown, kSouth},
        {"an axis of a gamepad never seen", SDL_EVENT_GAMEPAD_AXIS_MOTION, unknown, 0},
        {"removal of a gamepad never seen", SDL_EVENT_GAMEPAD_REMOVED, unknown, 0},
        {"a button past the standard ones", SDL_EVENT_GAMEPAD_BUTTON_DOWN, known, 200},
        {"an axis past the standard ones", SDL_EVENT_GAMEPAD_AXIS_MOTION, known, 200},
        {"added again while connected", SDL_EVENT_GAMEPAD_ADDED, known, 0},
        {"added for a device that does not exist", SDL_EVENT_GAMEPAD_ADDED, unknown, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Event event{};
        event.type = c.type;
        // gdevice, gbutton and gaxis keep their which at the same place in the union, so this one
        // assignment serves every type in the table.
        event.gdevice.which = c.which;
        if (c.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN) {
            event.gbutton.button = c.index;
            event.gbutton.down = true;
        } else if (c.type == SDL_EVENT_GAMEPAD_AXIS_MOTION) {
            event.gaxis.axis = c.index;
            event.gaxis.value = 32767;
        }
        ASSERT_TRUE(SDL_PushEvent(&event)) << SDL_GetError();
        PumpFrame();
        EXPECT_EQ(Gamepads::Players(), std::vector<int>{1});
        EXPECT_TRUE(Gamepads::ConnectedThisFrame().empty());
        // All buttons and axes are read back, since a misplaced event could land on an entry other
        // than the one its index names.
        for (int button = 0; button < SDL_GAMEPAD_BUTTON_COUNT; ++button) {
            EXPECT_FALSE(Gamepads::IsButtonDown(1, static_cast<SDL_GamepadButton>(button)));
        }
        for (int axis = 0; axis < SDL_GAMEPAD_AXIS_COUNT; ++axis) {
            EXPECT_EQ(Gamepads::GetAxis(1, static_cast<SDL_GamepadAxis>(axis)), 0.0f);
        }
    }
    // Queries out of range answer like a missing button.
    EXPECT_FALSE(Gamepads::IsButtonDown(1, SDL_GAMEPAD_BUTTON_INVALID));
    EXPECT_FALSE(Gamepads::IsButtonPressed(1, SDL_GAMEPAD_BUTTON_COUNT));
    EXPECT_EQ(Gamepads::GetAxis(1, SDL_GAMEPAD_AXIS_INVALID), 0.0f);
    EXPECT_EQ(Gamepads::GetAxis(-5, SDL_GAMEPAD_AXIS_LEFTX), 0.0f);
}

TEST_F(GamepadsTest, GamepadsPluggedInBeforeTheStartAreConnected)
{
    // Undoes the fixture's start. The joystick subsystem is then started alone, so that a pad can
    // exist before Gamepads runs.
    Gamepads::Stop();
    ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_JOYSTICK)) << SDL_GetError();
    Plug("Early");
    // Empties the queue while Gamepads is stopped, so the connection seen after the start is not
    // an event left waiting from before.
    PumpFrame();
    EXPECT_TRUE(Gamepads::Players().empty()) << "not started: no gamepads";
    ASSERT_TRUE(Gamepads::Start());
    PumpFrame();
    EXPECT_EQ(PlayerNamed("Early"), 1);
    EXPECT_EQ(Gamepads::ConnectedThisFrame(), std::vector<int>{1});
    // The pad is detached while joysticks still run. SDL counts subsystem starts, so the quit
    // below gives back just the one made in this test.
    pads.clear();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

TEST_F(GamepadsTest, StoppingOrQuittingSdlForgetsEveryGamepad)
{
    struct Case {
        const char* name;
        void (*stop)();
    };
    const Case cases[] = {{"Stop", &Gamepads::Stop}, {"SDL_Quit", &SDL_Quit}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the first case Gamepads already runs from SetUp, and a second Start succeeds too. One
        // Stop still ends it, so the calls do not nest.
        ASSERT_TRUE(Gamepads::Start());
        Plug().Button(kSouth, true);
        PumpFrame();
        ASSERT_TRUE(Gamepads::IsButtonDown(1, kSouth));
        c.stop();
        // Dropped only after the stop, with no frame pumped in between: what is forgotten is due
        // to the stop itself, not to a removal event.
        pads.clear();
        EXPECT_TRUE(Gamepads::Players().empty());
        EXPECT_FALSE(Gamepads::IsButtonDown(1, kSouth));
        EXPECT_FALSE(Gamepads::IsStarted());
        SdlLogCapture log;
        EXPECT_FALSE(Gamepads::Rumble(1, 0.5f, 0.5f, 10));
        EXPECT_EQ(log.Messages().size(), 1u);
    }
}

TEST_F(GamepadsTest, MappingsFromAFileAreAddedOrRefusedWithOneLine)
{
    const TempDirectory folder;
    struct Case {
        const char* name;
        std::string fileName;
        std::string contents; // not written when empty
        bool accepted;
    };
    // SDL takes only the lines meant for the system it runs on.
    const std::string platform = std::string("platform:") + SDL_GetPlatform() + ",";
    // A readable file that adds no mapping is refused like a missing one, so success means that at
    // least one mapping was taken.
    const Case cases[] = {
        {"a mapping", "mapping.txt",
         "0300000034120000cdab000001000000,Mapped Pad,a:b0,b:b1,leftx:a0,lefty:a1," + platform +
             "\n",
         true},
        {"a mapping for another system", "other.txt",
         "0300000034120000cdab000002000000,Other Pad,a:b0,b:b1,platform:Nowhere,\n", false},
        {"no mapping in it", "garbage.txt", "this is no mapping\n", false},
        {"a file that does not exist", "missing.txt", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.contents.empty() ? (folder.Path() / c.fileName).string()
                                                    : folder.Write(c.fileName, c.contents).string();
        SdlLogCapture log;
        EXPECT_EQ(Gamepads::AddMappingsFromFile(path), c.accepted);
        EXPECT_EQ(log.Messages().size(), c.accepted ? 0u : 1u)
            << (log.Messages().empty() ? "" : log.Messages()[0]);
    }
}
