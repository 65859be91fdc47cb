/// @class pinewhistle::ReplayRecorder
/// Records a real play-through as a Replay: while it runs the game's frames, every key, mouse
/// (wheel included), gamepad, text, resize and quit event is taken as SDL queues it (an SDL
/// event watch), in the frame whose event pump takes it, together with each frame's time. Key
/// repeats are left out: a replay holds a key down from its down to its up without repeating
/// it. A game turns it on with a switch of its own, for example an environment variable naming
/// the file:
///
///     ReplayRecorder recorder;
///     if (const char* path = SDL_getenv("MYGAME_RECORD")) {
///         recorder.Run(engine);
///         std::string problem;
///         if (!recorder.GetReplay().Save(path, problem)) { SDL_Log("%s", problem.c_str()); }
///     } else {
///         engine.Run();
///     }
///
/// Gamepads are numbered in the order they connect; a replay plugs that many virtual gamepads
/// in before its first frame.
#pragma once

#include "pinewhistle/testing/Replay.h"

#include <SDL3/SDL_events.h>

#include <mutex>
#include <vector>

namespace pinewhistle {

class Engine;

class ReplayRecorder {
public:
    ReplayRecorder() = default;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;
    /// Stops recording.
    ~ReplayRecorder();

    /// Starts taking events; what was recorded before is forgotten.
    void Start();
    /// Stops taking events; the replay stays.
    void Stop();
    /// One frame of the game, recorded: its time by SDL's clock, then Engine::UpdateAndDrawAt
    /// and the wait the game's pacing asks for. Starts recording if it has not started.
    void RunFrame(Engine& engine);
    /// Frames until the game quits (Engine::isRunning cleared), recorded; then stops.
    void Run(Engine& engine);
    /// Records one event, as the event watch does: into the running frame while its pump runs,
    /// otherwise into the next frame, whose pump takes it. Events that are no input are left
    /// out.
    void Take(const SDL_Event& event);
    /// What has been recorded.
    const Replay& GetReplay() const;

private:
    static bool Watch(void* recorder, SDL_Event* event);
    void BeginFrame(Uint64 nowMs);
    int PadIndex(SDL_JoystickID id);

    Replay replay;
    bool recording = false;
    // A frame's pump is running: what SDL queues now is that frame's.
    bool inFrame = false;
    std::vector<ScriptedInput> waiting;
    Uint64 lastFrameMs = 0;
    std::vector<SDL_JoystickID> pads;
    // SDL may queue events from other threads.
    std::mutex lock;
};

} // namespace pinewhistle
