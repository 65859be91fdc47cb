/// @class pinewhistle::Input
/// Keyboard and mouse state, class-wide, fed one SDL event at a time by the frame loop.
/// Keys are SDL scancodes (physical positions); buttons are SDL's 8-bit button numbers.
#pragma once

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_scancode.h>
#include <SDL3/SDL_stdinc.h>

#include <unordered_map>

namespace pinewhistle {

class Input {
public:
    /// Records a key, mouse button or mouse motion event; other events change nothing here.
    /// Every event is also handed to the gamepads and the typed text (Gamepads, TextInput).
    static void HandleEvent(const SDL_Event& event);

    /// A query of an identifier never seen before enters it as false.
    static bool IsKeyDown(SDL_Scancode key);
    /// Pressed and released are sticky: true once the key has gone down (up) since the last
    /// ClearFrameState, which the frame loop never calls.
    static bool IsKeyPressed(SDL_Scancode key);
    /// True once the key has gone up since the last ClearFrameState.
    static bool IsKeyReleased(SDL_Scancode key);
    /// True while the button is held.
    static bool IsMouseButtonDown(Uint8 button);
    /// True once the button has gone down since the last ClearFrameState.
    static bool IsMouseButtonPressed(Uint8 button);
    /// True once the button has gone up since the last ClearFrameState.
    static bool IsMouseButtonReleased(Uint8 button);
    /// Pointer position of the last motion event, truncated toward zero.
    static int GetMouseX();
    /// The y coordinate of the same position.
    static int GetMouseY();

    /// Forgets the pressed and released edges; held state and pointer stay.
    static void ClearFrameState();

private:
    static std::unordered_map<SDL_Scancode, bool> keysHeld;
    static std::unordered_map<SDL_Scancode, bool> keysPressed;
    static std::unordered_map<SDL_Scancode, bool> keysReleased;
    static std::unordered_map<Uint8, bool> mouseHeld;
    static std::unordered_map<Uint8, bool> mousePressed;
    static std::unordered_map<Uint8, bool> mouseReleased;
    static int mouseX;
    static int mouseY;
};

} // namespace pinewhistle
