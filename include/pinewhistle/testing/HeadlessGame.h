/// @class pinewhistle::HeadlessGame
/// Runs a game for a test: headless, on SDL's dummy video driver and software renderer (so its
/// pixels are the same on every machine), from its start-up settings and first scene, one frame
/// at a time with a frame time the test chooses. Its clock is the frames' times alone: no
/// sleeping, no wall clock. Scripted input goes through SDL's event queue (gamepads through
/// SDL's virtual joysticks, resizes through SDL_SetWindowSize), so the game sees what a player's
/// input produces.
///
/// Sound goes to SDL's dummy audio driver, which plays on no device, unless a SoundCapture has
/// chosen the disk driver to record it: a test never plays on the machine it runs on, and never
/// waits for a sound server that is not there.
///
/// The engine starts once per process: one HeadlessGame per test program run (CTest runs each
/// test in a process of its own).
#pragma once

#include "pinewhistle/Engine.h"
#include "pinewhistle/EngineSettings.h"
#include "pinewhistle/testing/FrameImage.h"
#include "pinewhistle/testing/InputScript.h"
#include "pinewhistle/testing/Replay.h"

#include <SDL3/SDL_joystick.h>
#include <SDL3/SDL_mouse.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace pinewhistle {

class HeadlessGame {
public:
    HeadlessGame() = default;
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;
    /// Unplugs the virtual gamepads and shuts the engine down.
    ~HeadlessGame();

    /// Chooses the dummy video driver, the software renderer and the dummy audio driver (the
    /// disk driver stays when SoundCapture::Start, or SDL_AUDIO_DRIVER=disk, chose it), then
    /// Engine::Init(settings). False (with the engine's line on standard error) when start-up
    /// fails.
    [[nodiscard]] bool Start(const EngineSettings& settings);
    /// The input the following frames deliver, counted from frame 0; plugs in as many virtual
    /// gamepads as the script drives (their connection reaches the game in the next frame).
    /// False with one line in problem when SDL cannot make them.
    [[nodiscard]] bool Play(const InputScript& script, std::string& problem);
    /// Runs frames, each frameMs milliseconds long: the script's input of the frame, then
    /// Engine::UpdateAndDrawAt. Stops early once the game has quit.
    void Step(Uint32 frameMs, int frames = 1);
    /// The frame time StepUntil takes unless told: 16 ms, about 60 frames a second.
    static constexpr Uint32 kFrameMs = 16;
    /// Runs frames of frameMs until predicate answers true, asking it before the first frame and
    /// after each: at most limit frames, none when it holds already. Whether it came true within
    /// them; false too when the game quits before it does, and at once (no frame run) for an
    /// empty predicate. With GoogleTest,
    /// pinewhistle::StepUntil (GoogleTest.h) gives the same with a message that says which.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& predicate, int limit,
                                 Uint32 frameMs = kFrameMs);
    /// Plays a recorded play-through from here: its input, each frame with its recorded time.
    /// False with one line in problem when its gamepads cannot be made.
    [[nodiscard]] bool RunReplay(const Replay& replay, std::string& problem);

    /// Frames run so far.
    int FrameNumber() const;
    /// The game's clock: the sum of the frames' times, in milliseconds.
    Uint64 ClockMs() const;
    /// Whether the game is still running (it has not quit).
    bool IsRunning() const;
    /// The last presented frame, the whole window as RGBA. False with one line in problem when
    /// SDL cannot read it.
    [[nodiscard]] bool ReadFrame(FrameImage& frame, std::string& problem) const;
    /// The engine the game runs on.
    Engine& GetEngine();

private:
    void Deliver(const ScriptedInput& input);
    void PushKey(const ScriptedInput& input, bool down);
    void PushMouse(const ScriptedInput& input);
    void PushWheel(const ScriptedInput& input);
    void PushText(const ScriptedInput& input);
    void UnplugGamepads();

    Engine engine;
    bool started = false;
    InputScript script;
    int scriptStart = 0;
    int frameNumber = 0;
    Uint64 clockMs = 0;
    std::vector<SDL_Joystick*> pads;
    // The pointer's last position and buttons, for the motion events' fields.
    float mouseX = 0.0f;
    float mouseY = 0.0f;
    SDL_MouseButtonFlags mouseButtons = 0;
    // This frame's typed text, alive until its events have been taken.
    std::deque<std::string> typed;
};

} // namespace pinewhistle
