// HeadlessGame: a game on the dummy video driver and software renderer, stepped by frame times
// the test chooses, its scripted input pushed into SDL's event queue and virtual gamepads, its
// frames read back from the window's surface.
#include "pinewhistle/testing/HeadlessGame.h"

#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/graphics/Window.h"

#include <SDL3/SDL.h>

#include <cstring>
#include <string_view>

namespace pinewhistle {

namespace {

using Kind = ScriptedInput::Kind;

// Looked up afresh for each event, so no ID is kept from an earlier window. Without a window the
// result is 0, which SDL takes as no window.
SDL_WindowID GameWindowId()
{
    Window* window = Engine::GetWindow();
    return window != nullptr ? SDL_GetWindowID(window->GetSDLWindow()) : 0;
}

// Attaches a virtual joystick and returns its instance ID, or 0 when SDL refuses. Declaring every
// SDL gamepad axis and button lets Deliver use a scripted code directly as the axis or button
// index.
SDL_JoystickID PlugGamepad(int number)
{
    SDL_VirtualJoystickDesc desc;
    // Clears the descriptor and stores its size as the version SDL checks, so it has to come
    // before the fields are set.
    SDL_INIT_INTERFACE(&desc);
    desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
    desc.naxes = SDL_GAMEPAD_AXIS_COUNT;
    desc.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
    const std::string name = "Scripted gamepad " + std::to_string(number + 1);
    // The descriptor only borrows these characters: name has to outlive the attach call.
    desc.name = name.c_str();
    return SDL_AttachVirtualJoystick(&desc);
}

} // namespace

// The pads go first, while the joystick subsystem may still be up; Shutdown runs only after an
// Init that succeeded.
HeadlessGame::~HeadlessGame()
{
    UnplugGamepads();
    if (started) {
        engine.Shutdown();
    }
}

bool HeadlessGame::Start(const EngineSettings& settings)
{
    // The same pixels on every machine: no display, no graphics driver, whatever the
    // environment asks for.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_DRIVER, "dummy", SDL_HINT_OVERRIDE);
    // ReadFrame depends on this choice, since it takes its pixels from the window's surface.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    // No sound on the machine's loudspeakers, and no wait for a sound server that is not there:
    // the dummy driver takes the sound as a device would, unless a capture records it. The
    // environment's variable counts as a hint, so SDL_AUDIO_DRIVER=disk is kept too.
    const char* audio = SDL_GetHint(SDL_HINT_AUDIO_DRIVER);
    // The null test has to come first: a string_view cannot be built from a null pointer.
    if (audio == nullptr || std::string_view(audio) != "disk") {
        SDL_SetHintWithPriority(SDL_HINT_AUDIO_DRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    // SDL consults the driver hints when it starts a driver, so they have to be set before this
    // call.
    started = engine.Init(settings);
    return started;
}

// Makes played the current script, with its frame 0 at the next frame stepped. With frameNumber at
// 120, an input scripted for frame 3 is delivered just before frame 123 runs. The frame count and
// the clock carry on from earlier plays.
bool HeadlessGame::Play(const InputScript& played, std::string& problem)
{
    // The old pads have to go before new ones are added, because a pad's place in pads is its
    // number in the script.
    UnplugGamepads();
    script = played;
    scriptStart = frameNumber;
    const int wanted = script.GamepadCount();
    if (wanted > 0 && !SDL_InitSubSystem(SDL_INIT_GAMEPAD)) {
        problem = std::string("Scripted gamepads unavailable: ") + SDL_GetError();
        return false;
    }
    for (int number = 0; number < wanted; ++number) {
        const SDL_JoystickID id = PlugGamepad(number);
        // Opened to set the virtual state only; the game opens the gamepad on its own.
        SDL_Joystick* joystick = id != 0 ? SDL_OpenJoystick(id) : nullptr;
        if (joystick == nullptr) {
            // The error text is taken before the clean-up below, whose own SDL calls could replace
            // it.
            problem = std::string("Cannot plug a scripted gamepad in: ") + SDL_GetError();
            // This device was attached but never reached pads, so UnplugGamepads would miss it.
            if (id != 0) {
                SDL_DetachVirtualJoystick(id);
            }
            UnplugGamepads();
            return false;
        }
        pads.push_back(joystick);
    }
    return true;
}

// For each frame the due input goes in first, then the clock advances, then the engine runs, so a
// frame sees its own input. With the clock at 100, Step(16, 3) runs the engine at 116, 132 and
// 148. A quit during one frame stops the loop before the next.
void HeadlessGame::Step(Uint32 frameMs, int frames)
{
    for (int i = 0; i < frames && Engine::isRunning; ++i) {
        // Text events point into these strings, so they are dropped only now, after the frame they
        // were pushed for has run.
        typed.clear();
        for (const ScriptedInput& input : script.At(frameNumber - scriptStart)) {
            Deliver(input);
        }
        clockMs += frameMs;
        engine.UpdateAndDrawAt(clockMs);
        ++frameNumber;
    }
}

// Tests the predicate before the first step, so a condition that already holds costs no frame, and
// once more after the last. With limit 2 that is test, step, test, step, test, then false. An
// empty predicate gives false, since calling it would throw.
bool HeadlessGame::StepUntil(const std::function<bool()>& predicate, int limit, Uint32 frameMs)
{
    if (!predicate) {
        return false;
    }
    for (int frames = 0; !predicate(); ++frames) {
        if (frames >= limit || !Engine::isRunning) {
            return false;
        }
        Step(frameMs);
    }
    return true;
}

// Play puts script frame 0 at the next step, so replay.frameMs[n] times the frame that gets the
// inputs numbered n. If the engine stops early, the remaining steps do nothing and the result is
// still true.
bool HeadlessGame::RunReplay(const Replay& replay, std::string& problem)
{
    if (!Play(replay.inputs, problem)) {
        return false;
    }
    for (const Uint32 frameMs : replay.frameMs) {
        Step(frameMs);
    }
    return true;
}

int HeadlessGame::FrameNumber() const
{
    return frameNumber;
}

Uint64 HeadlessGame::ClockMs() const
{
    return clockMs;
}

bool HeadlessGame::IsRunning() const
{
    return Engine::isRunning;
}

Engine& HeadlessGame::GetEngine()
{
    return engine;
}

bool HeadlessGame::ReadFrame(FrameImage& frame, std::string& problem) const
{
    Window* window = Engine::GetWindow();
    // The software renderer draws into the window's surface, which keeps the presented frame
    // whole, letterbox bars included.
    SDL_Surface* surface =
        window != nullptr ? SDL_GetWindowSurface(window->GetSDLWindow()) : nullptr;
    // The window owns its surface, while this converted copy is ours to destroy. RGBA32 means the
    // bytes lie in the order R, G, B, A whatever the machine's endianness.
    SDL_Surface* rgba =
        surface != nullptr ? SDL_ConvertSurface(surface, SDL_PIXELFORMAT_RGBA32) : nullptr;
    // Catches a missing window, a missing surface and a failed conversion alike; frame is still
    // untouched here.
    if (rgba == nullptr) {
        problem = std::string("Cannot read the frame back: ") + SDL_GetError();
        return false;
    }
    frame.width = rgba->w;
    frame.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    frame.rgba.resize(row * static_cast<std::size_t>(rgba->h));
    // Copied row by row because pitch may include padding: a picture 3 pixels wide has 12 bytes of
    // pixels a row, however far apart the rows lie.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(frame.rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const Uint8*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    row);
    }
    SDL_DestroySurface(rgba);
    return true;
}

// Keys, mouse, text and quit become events in SDL's queue; pads have their virtual state set, and
// a resize is asked of the window itself.
void HeadlessGame::Deliver(const ScriptedInput& input)
{
    switch (input.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
        PushKey(input, input.kind == Kind::KeyDown);
        break;
    case Kind::MouseMotion:
    case Kind::MouseButtonDown:
    case Kind::MouseButtonUp:
        PushMouse(input);
        break;
    case Kind::MouseWheel:
        PushWheel(input);
        break;
    case Kind::GamepadButtonDown:
    case Kind::GamepadButtonUp:
        // Play plugged in GamepadCount() pads, one more than the highest pad number in the script,
        // so the number serves as the index.
        SDL_SetJoystickVirtualButton(pads[static_cast<std::size_t>(input.pad)], input.code,
                                     input.kind == Kind::GamepadButtonDown);
        break;
    case Kind::GamepadAxis:
        SDL_SetJoystickVirtualAxis(pads[static_cast<std::size_t>(input.pad)], input.code,
                                   static_cast<Sint16>(input.value));
        break;
    case Kind::Text:
        PushText(input);
        break;
    case Kind::Resize:
        SDL_SetWindowSize(Engine::GetWindow()->GetSDLWindow(), static_cast<int>(input.x),
                          static_cast<int>(input.y));
        break;
    case Kind::Quit: {
        SDL_Event quit{};
        quit.type = SDL_EVENT_QUIT;
        quit.quit.timestamp = SDL_GetTicksNS();
        SDL_PushEvent(&quit);
        break;
    }
    }
}

void HeadlessGame::PushKey(const ScriptedInput& input, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
    event.key.timestamp = SDL_GetTicksNS();
    event.key.windowID = GameWindowId();
    event.key.scancode = static_cast<SDL_Scancode>(input.code);
    // The key code follows from the scancode with no modifiers, even while a scripted Shift is
    // held.
    event.key.key = SDL_GetKeyFromScancode(event.key.scancode, SDL_KMOD_NONE, false);
    event.key.down = down;
    SDL_PushEvent(&event);
}

// Keeps the pointer position and held buttons between calls, for later motion and wheel events.
// Pressing left then right makes mouseButtons 1, then 5; releasing left leaves 4.
void HeadlessGame::PushMouse(const ScriptedInput& input)
{
    SDL_Event event{};
    if (input.kind == Kind::MouseMotion) {
        event.type = SDL_EVENT_MOUSE_MOTION;
        event.motion.timestamp = SDL_GetTicksNS();
        event.motion.windowID = GameWindowId();
        event.motion.x = input.x;
        event.motion.y = input.y;
        // Relative to the last scripted position, so it has to be worked out before mouseX and
        // mouseY are updated below: from (10, 20) to (14, 17) gives 4 and -3.
        event.motion.xrel = input.x - mouseX;
        event.motion.yrel = input.y - mouseY;
        event.motion.state = mouseButtons;
    } else {
        const bool down = input.kind == Kind::MouseButtonDown;
        const SDL_MouseButtonFlags mask = SDL_BUTTON_MASK(input.code);
        mouseButtons = down ? (mouseButtons | mask) : (mouseButtons & ~mask);
        event.type = down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP;
        event.button.timestamp = SDL_GetTicksNS();
        event.button.windowID = GameWindowId();
        event.button.button = static_cast<Uint8>(input.code);
        event.button.down = down;
        event.button.clicks = 1;
        event.button.x = input.x;
        event.button.y = input.y;
    }
    mouseX = input.x;
    mouseY = input.y;
    SDL_PushEvent(&event);
}

// Here input.x and input.y are scroll amounts, not a position, so the remembered pointer stays as
// it is.
void HeadlessGame::PushWheel(const ScriptedInput& input)
{
    SDL_Event event{};
    event.type = SDL_EVENT_MOUSE_WHEEL;
    event.wheel.timestamp = SDL_GetTicksNS();
    event.wheel.windowID = GameWindowId();
    event.wheel.x = input.x;
    event.wheel.y = input.y;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    // A wheel turns where the pointer is.
    event.wheel.mouse_x = mouseX;
    event.wheel.mouse_y = mouseY;
    SDL_PushEvent(&event);
}

// The queued event holds only a pointer to the characters, so typed keeps the string until the
// next frame starts. Strings already in typed must not move when another is added in the same
// frame.
void HeadlessGame::PushText(const ScriptedInput& input)
{
    typed.push_back(input.text);
    SDL_Event event{};
    event.type = SDL_EVENT_TEXT_INPUT;
    event.text.timestamp = SDL_GetTicksNS();
    event.text.windowID = GameWindowId();
    event.text.text = typed.back().c_str();
    SDL_PushEvent(&event);
}

void HeadlessGame::UnplugGamepads()
{
    // Quitting SDL has unplugged them already.
    const bool plugged = SDL_WasInit(SDL_INIT_JOYSTICK) != 0;
    for (SDL_Joystick* pad : pads) {
        if (plugged) {
            // The ID has to be read before the close, after which the pointer is no longer valid.
            const SDL_JoystickID id = SDL_GetJoystickID(pad);
            SDL_CloseJoystick(pad);
            SDL_DetachVirtualJoystick(id);
        }
    }
    pads.clear();
}

} // namespace pinewhistle
