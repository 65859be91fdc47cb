// Input: the state tables and the event handling that fills them.
#include "pinewhistle/systems/Input.h"

#include "systems/input/InputDevices.h"

namespace pinewhistle {

// Turns SDL events into state that can be polled. HandleEvent fills the tables, the queries read
// them, and ClearFrameState empties the pressed and released ones, so it belongs between one
// frame's queries and the next frame's events. The held tables and the mouse position carry over.
std::unordered_map<SDL_Scancode, bool> Input::keysHeld;
std::unordered_map<SDL_Scancode, bool> Input::keysPressed;
std::unordered_map<SDL_Scancode, bool> Input::keysReleased;
std::unordered_map<Uint8, bool> Input::mouseHeld;
std::unordered_map<Uint8, bool> Input::mousePressed;
std::unordered_map<Uint8, bool> Input::mouseReleased;
int Input::mouseX = 0;
int Input::mouseY = 0;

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
    // Has no check of the held state, so a release whose press was never seen still counts as one.
    held[id] = false;
    released[id] = true;
}

} // namespace

void Input::HandleEvent(const SDL_Event& event)
{
    // Called ahead of the switch, so InputDevices also gets the event types ignored here.
    InputDevices::HandleEvent(event);
    switch (event.type) {
    case SDL_EVENT_KEY_DOWN:
        MarkDown(keysHeld, keysPressed, event.key.scancode);
        break;
    case SDL_EVENT_KEY_UP:
        MarkUp(keysHeld, keysReleased, event.key.scancode);
        break;
    case SDL_EVENT_MOUSE_MOTION:
        // The cast drops the fraction: 12.9 becomes 12.
        mouseX = static_cast<int>(event.motion.x);
        mouseY = static_cast<int>(event.motion.y);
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
    // operator[] adds a false entry for a key not seen before, so even a query may write to the
    // table.
    return keysHeld[key];
}

bool Input::IsKeyPressed(SDL_Scancode key)
{
    // Stays true until ClearFrameState even if the key is up again: down and up within one frame
    // leave pressed and released true and held false.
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
    return mouseX;
}

int Input::GetMouseY()
{
    return mouseY;
}

void Input::ClearFrameState()
{
    keysPressed.clear();
    keysReleased.clear();
    mousePressed.clear();
    mouseReleased.clear();
}

} // namespace pinewhistle
