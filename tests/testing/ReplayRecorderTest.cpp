// ReplayRecorder: a play-through recorded from SDL's own queue, with real frame times, then
// replayed with the same steps: the game sees the same input at the same frames.
#include "ProbeScene.h"
#include "TempDirectory.h"

#include <pinewhistle/graphics/Window.h>
#include <pinewhistle/testing/HeadlessGame.h>
#include <pinewhistle/testing/ReplayRecorder.h>

#include <SDL3/SDL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

using namespace pinewhistle;

namespace {

SDL_Window* GameWindow()
{
    return Engine::GetWindow()->GetSDLWindow();
}

void Push(SDL_Event event)
{
    event.common.timestamp = SDL_GetTicksNS();
    ASSERT_TRUE(SDL_PushEvent(&event)) << SDL_GetError();
}

void PushKey(SDL_Scancode key, bool down, bool repeat = false)
{
    SDL_Event event{};
    event.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
    event.key.scancode = key;
    event.key.down = down;
    event.key.repeat = repeat;
    Push(event);
}

void PushMotion(float x, float y)
{
    SDL_Event event{};
    event.type = SDL_EVENT_MOUSE_MOTION;
    event.motion.x = x;
    event.motion.y = y;
    Push(event);
}

void PushWheel(float x, float y)
{
    SDL_Event event{};
    event.type = SDL_EVENT_MOUSE_WHEEL;
    event.wheel.x = x;
    event.wheel.y = y;
    Push(event);
}

void PushText(const char* text)
{
    SDL_Event event{};
    event.type = SDL_EVENT_TEXT_INPUT;
    event.text.text = text;
    Push(event);
}

} // namespace

TEST(ReplayRecorder, RecordsWhatEachFramesPumpTakesAndReplaysIt)
{
    HeadlessGame game;
    ASSERT_TRUE(game.Start(ProbeSettings()));
    // A player's gamepad, plugged in before the recording starts.
    SDL_VirtualJoystickDesc desc;
    SDL_INIT_INTERFACE(&desc);
    desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
    desc.naxes = SDL_GAMEPAD_AXIS_COUNT;
    desc.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
    const SDL_JoystickID padId = SDL_AttachVirtualJoystick(&desc);
    SDL_Joystick* pad = SDL_OpenJoystick(padId);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    // What a player does before each frame; SDL queues it and the frame's pump takes it.
    const std::vector<std::function<void()>> player = {
        [] { PushKey(SDL_SCANCODE_A, true); },
        [pad] {
            PushKey(SDL_SCANCODE_A, true, true);
            SDL_SetJoystickVirtualButton(pad, SDL_GAMEPAD_BUTTON_SOUTH, true);
        },
        [] {
            PushMotion(12, 7);
            PushText("é");
        },
        [pad] {
            SDL_SetJoystickVirtualButton(pad, SDL_GAMEPAD_BUTTON_SOUTH, false);
            PushWheel(0.5f, -1.0f);
        },
        [] {
            PushKey(SDL_SCANCODE_A, false);
            SDL_SetWindowSize(GameWindow(), 70, 50);
        },
        [] {},
    };
    ReplayRecorder recorder;
    recorder.Start();
    for (const std::function<void()>& act : player) {
        act();
        recorder.RunFrame(game.GetEngine());
        SDL_Delay(2);
    }
    recorder.Stop();
    const Replay& recorded = recorder.GetReplay();

    InputScript expected;
    expected.KeyDown(0, SDL_SCANCODE_A).GamepadDown(1, 0, SDL_GAMEPAD_BUTTON_SOUTH);
    // The pushed wheel event is queued before the pump sees the virtual gamepad's button.
    expected.MouseMove(2, 12, 7).Type(2, "é").MouseWheel(3, 0.5f, -1.0f);
    expected.GamepadUp(3, 0, SDL_GAMEPAD_BUTTON_SOUTH);
    expected.KeyUp(4, SDL_SCANCODE_A);
    expected.Resize(4, 70, 50);
    EXPECT_EQ(recorded.inputs, expected) << recorded.ToText();
    ASSERT_EQ(recorded.frameMs.size(), player.size());

    TempDirectory dir;
    const std::string path = (dir.Path() / "session.replay").string();
    std::string problem;
    ASSERT_TRUE(recorded.Save(path, problem)) << problem;
    Replay loaded;
    ASSERT_TRUE(Replay::Load(path, loaded, problem)) << problem;

    // Back to where the recording started, the player's gamepad gone, then the same frames
    // again with the replay's own.
    SDL_CloseJoystick(pad);
    SDL_DetachVirtualJoystick(padId);
    PushMotion(0, 0);
    SDL_SetWindowSize(GameWindow(), 64, 48);
    game.Step(1);
    const std::vector<std::string> live(ProbeScene::frames.begin(),
                                        ProbeScene::frames.begin() +
                                            static_cast<std::ptrdiff_t>(player.size()));
    ProbeScene::frames.clear();
    ASSERT_TRUE(game.RunReplay(loaded, problem)) << problem;
    ASSERT_EQ(ProbeScene::frames.size(), player.size());
    for (std::size_t frame = 0; frame < player.size(); ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(ProbeScene::frames[frame], live[frame]);
    }
}
