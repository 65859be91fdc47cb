// ReplayRecorder: an SDL event watch that turns the events a game's pump takes into scripted
// input of the frame that is running, and the frame loop that times each frame by SDL's clock.
#include "pinewhistle/testing/ReplayRecorder.h"

#include "pinewhistle/Engine.h"

#include <SDL3/SDL_timer.h>

#include <algorithm>

namespace pinewhistle {

namespace {

using Kind = ScriptedInput::Kind;

ScriptedInput Mouse(Kind kind, int button, float x, float y)
{
    ScriptedInput input;
    input.kind = kind;
    input.code = button;
    input.x = x;
    input.y = y;
    return input;
}

} // namespace

// Stopping here keeps SDL from calling Watch with a pointer to a recorder that no longer exists.
ReplayRecorder::~ReplayRecorder()
{
    Stop();
}

void ReplayRecorder::Start()
{
    // Ends a recording already under way, so that the watch is not registered twice. Stop takes
    // the lock itself, so it must run before the lock is taken here.
    Stop();
    const std::lock_guard<std::mutex> hold(lock);
    replay = Replay{};
    waiting.clear();
    inFrame = false;
    pads.clear();
    lastFrameMs = 0;
    recording = true;
    SDL_AddEventWatch(Watch, this);
}

void ReplayRecorder::Stop()
{
    if (!recording) {
        return;
    }
    // Removed before the lock is taken: Take needs the same lock, so a removal that had to wait
    // for a running callback could never finish if we held it.
    SDL_RemoveEventWatch(Watch, this);
    const std::lock_guard<std::mutex> hold(lock);
    // The replay stays readable until the next Start replaces it. Inputs still in waiting met no
    // further frame and stay out of it.
    recording = false;
}

void ReplayRecorder::RunFrame(Engine& engine)
{
    // Starting also empties the replay, so a RunFrame after Stop begins a new recording instead of
    // extending the old one.
    if (!recording) {
        Start();
    }
    const Uint64 frameStart = SDL_GetTicksNS();
    // One reading serves both the recorded frame time and the engine's update, so the replay holds
    // the times the game really ran with. The nanosecond reading above serves only the wait.
    const Uint64 nowMs = SDL_GetTicks();
    BeginFrame(nowMs);
    engine.UpdateAndDrawAt(nowMs);
    {
        // Closed before the delay, so that events arriving during the wait go to the next frame.
        // The inner scope frees the lock first, or Take would block on another thread for the
        // whole wait.
        const std::lock_guard<std::mutex> hold(lock);
        inFrame = false;
    }
    SDL_DelayPrecise(engine.FrameWaitNs(frameStart));
}

void ReplayRecorder::Run(Engine& engine)
{
    while (Engine::isRunning) {
        RunFrame(engine);
    }
    Stop();
}

void ReplayRecorder::BeginFrame(Uint64 nowMs)
{
    const std::lock_guard<std::mutex> hold(lock);
    // The time since the previous frame: starts at 1000 and 1016 give 16. The first frame counts
    // from SDL's zero, as lastFrameMs is 0 then, and the cap bounds it as it does a long stall.
    replay.frameMs.push_back(
        static_cast<Uint32>(std::min<Uint64>(nowMs - lastFrameMs, Replay::kMaxFrameMs)));
    lastFrameMs = nowMs;
    // Events queued since the last frame's pump are taken by this frame's.
    const int frame = static_cast<int>(replay.frameMs.size()) - 1;
    for (ScriptedInput& input : waiting) {
        input.frame = frame;
        replay.inputs.Add(std::move(input));
    }
    // The loop moved the inputs out but left their emptied elements, which would otherwise be
    // added again next frame.
    waiting.clear();
    inFrame = true;
}

const Replay& ReplayRecorder::GetReplay() const
{
    return replay;
}

// SDL may call this on whichever thread adds the event, hence the lock in Take. It ignores the
// result of a watch.
bool ReplayRecorder::Watch(void* recorder, SDL_Event* event)
{
    static_cast<ReplayRecorder*>(recorder)->Take(*event);
    return true;
}

void ReplayRecorder::Take(const SDL_Event& event)
{
    const std::lock_guard<std::mutex> hold(lock);
    if (!recording) {
        return;
    }
    ScriptedInput input;
    switch (event.type) {
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_KEY_UP:
        // A replay delivers the key going down and up, not the repeats between.
        if (event.key.repeat) {
            return;
        }
        input.kind = event.type == SDL_EVENT_KEY_DOWN ? Kind::KeyDown : Kind::KeyUp;
        input.code = event.key.scancode;
        break;
    case SDL_EVENT_MOUSE_MOTION:
        input = Mouse(Kind::MouseMotion, 0, event.motion.x, event.motion.y);
        break;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP:
        input = Mouse(event.type == SDL_EVENT_MOUSE_BUTTON_DOWN ? Kind::MouseButtonDown
                                                                : Kind::MouseButtonUp,
                      event.button.button, event.button.x, event.button.y);
        break;
    case SDL_EVENT_MOUSE_WHEEL:
        // For the wheel, x and y carry the scroll amounts, not a pointer position.
        input = Mouse(Kind::MouseWheel, 0, event.wheel.x, event.wheel.y);
        break;
    case SDL_EVENT_GAMEPAD_ADDED:
        // Numbered as they connect, as the replay plugs them in.
        PadIndex(event.gdevice.which);
        return;
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
    case SDL_EVENT_GAMEPAD_BUTTON_UP:
        input.kind = event.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN ? Kind::GamepadButtonDown
                                                                 : Kind::GamepadButtonUp;
        input.pad = PadIndex(event.gbutton.which);
        input.code = event.gbutton.button;
        break;
    case SDL_EVENT_GAMEPAD_AXIS_MOTION:
        input.kind = Kind::GamepadAxis;
        input.pad = PadIndex(event.gaxis.which);
        input.code = event.gaxis.axis;
        input.value = event.gaxis.value;
        break;
    case SDL_EVENT_TEXT_INPUT:
        input.kind = Kind::Text;
        input.text = event.text.text != nullptr ? event.text.text : "";
        break;
    case SDL_EVENT_WINDOW_RESIZED:
        input.kind = Kind::Resize;
        // A resize carries its new width in x and its height in y.
        input.x = static_cast<float>(event.window.data1);
        input.y = static_cast<float>(event.window.data2);
        break;
    case SDL_EVENT_QUIT:
        input.kind = Kind::Quit;
        break;
    default:
        return;
    }
    // PadIndex goes on numbering pads past the limit, but their input is dropped here, before it
    // can reach waiting or the replay.
    if (input.pad >= InputScript::kMaxGamepads) {
        return;
    }
    if (!inFrame) {
        waiting.push_back(std::move(input));
        return;
    }
    // BeginFrame adds the frame's time before it sets inFrame, so the list is not empty here;
    // during the third frame its size is 3 and the index 2.
    input.frame = static_cast<int>(replay.frameMs.size()) - 1;
    replay.inputs.Add(std::move(input));
}

// The index is the order in which ids were first seen since Start: ids 7 and then 9 become 0 and
// 1. A pad that sent no added event while recording is numbered by its first button or axis event.
// Callers hold the lock.
int ReplayRecorder::PadIndex(SDL_JoystickID id)
{
    const auto known = std::find(pads.begin(), pads.end(), id);
    if (known != pads.end()) {
        return static_cast<int>(known - pads.begin());
    }
    pads.push_back(id);
    return static_cast<int>(pads.size()) - 1;
}

} // namespace pinewhistle
