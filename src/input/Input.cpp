// Input: the state tables and the event handling that fills them.
#include "pinewhistle/input/Input.h"

#include "input/InputDevices.h"

#include <algorithm>
#include <cmath>

namespace pinewhistle {

std::unordered_map<SDL_Scancode, bool> Input::keysHeld;
std::unordered_map<SDL_Scancode, bool> Input::keysPressed;
std::unordered_map<SDL_Scancode, bool> Input::keysReleased;
std::unordered_map<Uint8, bool> Input::mouseHeld;
std::unordered_map<Uint8, bool> Input::mousePressed;
std::unordered_map<Uint8, bool> Input::mouseReleased;
SDL_FPoint Input::mouse{0.0f, 0.0f};
SDL_FPoint Input::wheel{0.0f, 0.0f};

namespace {

// Going down marks "pressed" only from the not-held state, so key repeat changes nothing.
template <typename Id>
void MarkDown(std::unordered_map<Id, bool>& held, std::unordered_map<Id, bool>& pressed, Id id)
{
    if (!held[id]) {
        pressed[id] = true;
    }
    held[id] = true;
}

template <typename Id>
void MarkUp(std::unordered_map<Id, bool>& held, std::unordered_map<Id, bool>& released, Id id)
{
    held[id] = false;
    released[id] = true;
}

// Toward zero; a position past int's range (a pushed event may carry anything) stays at the
// range's end, and one that is not a number reads 0, where a plain cast would be undefined.
int Truncated(float position)
{
    if (std::isnan(position)) {
        return 0;
    }
    // The largest float below 2^31 and -2^31 itself: both convert exactly.
    return static_cast<int>(std::clamp(position, -2147483648.0f, 2147483520.0f));
}

} // namespace

void Input::HandleEvent(const SDL_Event& event)
{
    InputDevices::HandleEvent(event);
    switch (event.type) {
    case SDL_EVENT_KEY_DOWN:
        MarkDown(keysHeld, keysPressed, event.key.scancode);
        break;
    case SDL_EVENT_KEY_UP:
        MarkUp(keysHeld, keysReleased, event.key.scancode);
        break;
    case SDL_EVENT_MOUSE_MOTION:
        mouse = {event.motion.x, event.motion.y};
        break;
    case SDL_EVENT_MOUSE_WHEEL:
        wheel.x += event.wheel.x;
        wheel.y += event.wheel.y;
        break;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
        MarkDown(mouseHeld, mousePressed, event.button.button);
        break;
    case SDL_EVENT_MOUSE_BUTTON_UP:
        MarkUp(mouseHeld, mouseReleased, event.button.button);
        break;
    default:
        break;
    }
}

bool Input::IsKeyDown(SDL_Scancode key)
{
    return keysHeld[key];
}

bool Input::IsKeyPressed(SDL_Scancode key)
{
    return keysPressed[key];
}

bool Input::IsKeyReleased(SDL_Scancode key)
{
    return keysReleased[key];
}

bool Input::IsMouseButtonDown(Uint8 button)
{
    return mouseHeld[button];
}

bool Input::IsMouseButtonPressed(Uint8 button)
{
    return mousePressed[button];
}

bool Input::IsMouseButtonReleased(Uint8 button)
{
    return mouseReleased[button];
}

int Input::GetMouseX()
{
    return Truncated(mouse.x);
}

int Input::GetMouseY()
{
    return Truncated(mouse.y);
}

SDL_FPoint Input::GetMousePosition()
{
    return mouse;
}

SDL_FPoint Input::GetMouseWheel()
{
    return wheel;
}

void Input::ClearFrameState()
{
    keysPressed.clear();
    keysReleased.clear();
    mousePressed.clear();
    mouseReleased.clear();
    wheel = {0.0f, 0.0f};
}

} // namespace pinewhistle
