// Gamepads: connection and player numbers and each gamepad's button tables, fed from SDL's
// gamepad events; its axes read from SDL through the dead zone; rumble and mappings.
#include "pinewhistle/input/Gamepads.h"

#include "input/AxisReading.h"
#include "platform/AssetPaths.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pinewhistle {

struct Gamepads::Pad {
    SDL_JoystickID id = 0;
    // Owned: closed as the pad goes away, and null from then on (a pad that went away is kept
    // to the next frame for its releases).
    SDL_Gamepad* handle = nullptr;
    int player = 0;
    ButtonTable held{};
    ButtonTable pressed{};
    ButtonTable released{};

    bool IsConnected() const { return handle != nullptr; }
};

std::vector<Gamepads::Pad> Gamepads::pads;
std::vector<int> Gamepads::connectedThisFrame;
std::vector<int> Gamepads::disconnectedThisFrame;
float Gamepads::deadZone = Gamepads::kDefaultDeadZone;
bool Gamepads::started = false;

namespace {

constexpr float kMotorMax = 65535.0f;

bool IsStrength(float value)
{
    return value >= 0.0f && value <= 1.0f;
}

} // namespace

bool Gamepads::Start()
{
    if (IsStarted()) {
        return true;
    }
    if (!SDL_InitSubSystem(SDL_INIT_GAMEPAD)) {
        SDL_Log("Gamepads unavailable: %s", SDL_GetError());
        return false;
    }
    started = true;
    return true;
}

void Gamepads::Stop()
{
    if (!IsStarted()) {
        return;
    }
    for (Pad& pad : pads) {
        SDL_CloseGamepad(pad.handle);
    }
    Forget();
    SDL_QuitSubSystem(SDL_INIT_GAMEPAD);
}

bool Gamepads::IsStarted()
{
    // SDL_Quit (the engine's shutdown) ends the subsystem behind our back, and closes the pads.
    if (started && SDL_WasInit(SDL_INIT_GAMEPAD) == 0) {
        Forget();
    }
    return started;
}

void Gamepads::Forget()
{
    pads.clear();
    connectedThisFrame.clear();
    disconnectedThisFrame.clear();
    started = false;
}

void Gamepads::HandleEvent(const SDL_Event& event)
{
    if (!IsStarted()) {
        return;
    }
    switch (event.type) {
    case SDL_EVENT_GAMEPAD_ADDED:
        Connect(event.gdevice.which);
        break;
    case SDL_EVENT_GAMEPAD_REMOVED:
        Disconnect(event.gdevice.which);
        break;
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
    case SDL_EVENT_GAMEPAD_BUTTON_UP:
        SetButton(event.gbutton.which, event.gbutton.button,
                  event.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN);
        break;
    default:
        break;
    }
}

void Gamepads::BeginFrame()
{
    for (Pad& pad : pads) {
        pad.pressed.fill(false);
        pad.released.fill(false);
    }
    // A pad that went away was kept for one frame so that its releases could be seen.
    std::erase_if(pads, [](const Pad& pad) { return !pad.IsConnected(); });
    connectedThisFrame.clear();
    disconnectedThisFrame.clear();
}

void Gamepads::Connect(SDL_JoystickID id)
{
    if (FindById(id) != nullptr) {
        return;
    }
    // Fails when the device went away before its added event was taken: it never counts as
    // connected, and its removed event finds nothing.
    SDL_Gamepad* handle = SDL_OpenGamepad(id);
    if (handle == nullptr) {
        return;
    }
    Pad pad;
    pad.id = id;
    pad.handle = handle;
    pad.player = LowestFreePlayer();
    // What is held as the pad arrives counts as held, not as pressed in this frame: a press is
    // a button seen going down.
    for (std::size_t button = 0; button < pad.held.size(); ++button) {
        pad.held[button] = SDL_GetGamepadButton(handle, static_cast<SDL_GamepadButton>(button));
    }
    // Lights the player's number on controllers that show one; purely cosmetic, so the result
    // is ignored (most controllers have no such light).
    SDL_SetGamepadPlayerIndex(handle, pad.player - 1);
    pads.push_back(pad);
    connectedThisFrame.push_back(pad.player);
}

void Gamepads::Disconnect(SDL_JoystickID id)
{
    Pad* pad = FindById(id);
    if (pad == nullptr) {
        return;
    }
    for (std::size_t button = 0; button < pad->held.size(); ++button) {
        if (pad->held[button]) {
            pad->held[button] = false;
            pad->released[button] = true;
        }
    }
    SDL_CloseGamepad(pad->handle);
    pad->handle = nullptr;
    disconnectedThisFrame.push_back(pad->player);
}

void Gamepads::SetButton(SDL_JoystickID id, Uint8 button, bool down)
{
    Pad* pad = FindById(id);
    if (pad == nullptr || button >= SDL_GAMEPAD_BUTTON_COUNT) {
        return;
    }
    if (down && !pad->held[button]) {
        pad->pressed[button] = true;
    }
    if (!down && pad->held[button]) {
        pad->released[button] = true;
    }
    pad->held[button] = down;
}

int Gamepads::LowestFreePlayer()
{
    int player = 1;
    while (std::any_of(pads.begin(), pads.end(),
                       [player](const Pad& pad) { return pad.player == player; })) {
        ++player;
    }
    return player;
}

Gamepads::Pad* Gamepads::Find(int player)
{
    if (!IsStarted()) {
        return nullptr;
    }
    const auto found = std::find_if(pads.begin(), pads.end(),
                                    [player](const Pad& pad) { return pad.player == player; });
    return found == pads.end() ? nullptr : &*found;
}

Gamepads::Pad* Gamepads::FindById(SDL_JoystickID id)
{
    const auto found = std::find_if(pads.begin(), pads.end(), [id](const Pad& pad) {
        return pad.IsConnected() && pad.id == id;
    });
    return found == pads.end() ? nullptr : &*found;
}

std::vector<int> Gamepads::Players()
{
    std::vector<int> players;
    if (!IsStarted()) {
        return players;
    }
    for (const Pad& pad : pads) {
        if (pad.IsConnected()) {
            players.push_back(pad.player);
        }
    }
    std::sort(players.begin(), players.end());
    return players;
}

bool Gamepads::IsConnected(int player)
{
    const Pad* pad = Find(player);
    return pad != nullptr && pad->IsConnected();
}

const std::vector<int>& Gamepads::ConnectedThisFrame()
{
    return connectedThisFrame;
}

const std::vector<int>& Gamepads::DisconnectedThisFrame()
{
    return disconnectedThisFrame;
}

std::string Gamepads::GetName(int player)
{
    const Pad* pad = Find(player);
    if (pad == nullptr || !pad->IsConnected()) {
        return {};
    }
    const char* name = SDL_GetGamepadName(pad->handle);
    return name != nullptr ? name : "";
}

bool Gamepads::IsButtonDown(int player, SDL_GamepadButton button)
{
    return ButtonFlag(player, button, &Pad::held);
}

bool Gamepads::IsButtonPressed(int player, SDL_GamepadButton button)
{
    return ButtonFlag(player, button, &Pad::pressed);
}

bool Gamepads::IsButtonReleased(int player, SDL_GamepadButton button)
{
    return ButtonFlag(player, button, &Pad::released);
}

bool Gamepads::ButtonFlag(int player, SDL_GamepadButton button, ButtonTable Pad::*table)
{
    const Pad* pad = Find(player);
    return pad != nullptr && button >= 0 && button < SDL_GAMEPAD_BUTTON_COUNT &&
           (pad->*table)[static_cast<std::size_t>(button)];
}

float Gamepads::GetAxis(int player, SDL_GamepadAxis axis)
{
    const Pad* pad = Find(player);
    if (pad == nullptr || !pad->IsConnected() || axis < 0 || axis >= SDL_GAMEPAD_AXIS_COUNT) {
        return 0.0f;
    }
    // Read from SDL's own state, which changes only in the event pump, rather than from axis
    // events: SDL takes an axis's first value as its rest position and sends no event for it,
    // and the browser's driver reports no value before the first movement, so a stick pushed
    // once and held would never be seen.
    if (axis == SDL_GAMEPAD_AXIS_LEFT_TRIGGER || axis == SDL_GAMEPAD_AXIS_RIGHT_TRIGGER) {
        return AxisReading::Trigger(SDL_GetGamepadAxis(pad->handle, axis), deadZone);
    }
    // The stick's other axis: LEFTX pairs with LEFTY, RIGHTX with RIGHTY.
    const auto first = static_cast<SDL_GamepadAxis>(axis - axis % 2);
    const auto second = static_cast<SDL_GamepadAxis>(first + 1);
    const AxisReading::Stick stick = AxisReading::StickPosition(
        SDL_GetGamepadAxis(pad->handle, first), SDL_GetGamepadAxis(pad->handle, second), deadZone);
    return axis == first ? stick.x : stick.y;
}

bool Gamepads::SetDeadZone(float value)
{
    if (!(value >= 0.0f && value < 1.0f)) {
        SDL_Log("Dead zone %g refused: it must be at least 0 and less than 1",
                static_cast<double>(value));
        return false;
    }
    deadZone = value;
    return true;
}

float Gamepads::GetDeadZone()
{
    return deadZone;
}

bool Gamepads::Rumble(int player, float low, float high, Uint32 milliseconds)
{
    const Pad* pad = Find(player);
    if (pad == nullptr || !pad->IsConnected()) {
        SDL_Log("Rumble refused: no gamepad for player %d", player);
        return false;
    }
    if (!IsStrength(low) || !IsStrength(high)) {
        SDL_Log("Rumble refused: strengths %g and %g must lie in 0...1", static_cast<double>(low),
                static_cast<double>(high));
        return false;
    }
    if (!SDL_RumbleGamepad(pad->handle, static_cast<Uint16>(std::lround(low * kMotorMax)),
                           static_cast<Uint16>(std::lround(high * kMotorMax)), milliseconds)) {
        SDL_Log("Rumble failed for player %d: %s", player, SDL_GetError());
        return false;
    }
    return true;
}

bool Gamepads::AddMappingsFromFile(const std::string& path)
{
    if (!IsStarted()) {
        SDL_Log("Gamepad mappings from %s refused: the gamepads are not started", path.c_str());
        return false;
    }
    const int added = SDL_AddGamepadMappingsFromFile(AssetPaths::Resolve(path).c_str());
    if (added < 0) {
        SDL_Log("Gamepad mappings from %s could not be read: %s", path.c_str(), SDL_GetError());
        return false;
    }
    if (added == 0) {
        SDL_Log("Gamepad mappings from %s: none new for this system", path.c_str());
        return false;
    }
    return true;
}

} // namespace pinewhistle
