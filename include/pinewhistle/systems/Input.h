// Keyboard and mouse state, class-wide, fed one SDL event at a time by the frame loop.
// Keys are SDL scancodes (physical positions); buttons are SDL's 8-bit button numbers.
#pragma once

#include <SDL3/SDL.h>

#include <unordered_map>

namespace pinewhistle {

class Input {
public:
    static void HandleEvent(const SDL_Event& event);

    // A query of an identifier never seen before enters it as false.
    static bool IsKeyDown(SDL_Scancode key);
    // Pressed and released are sticky: true once the key has gone down (up) since the last
    // ClearFrameState, which the frame loop never calls.
    static bool IsKeyPressed(SDL_Scancode key);
    static bool IsKeyReleased(SDL_Scancode key);
    static bool IsMouseButtonDown(Uint8 button);
    static bool IsMouseButtonPressed(Uint8 button);
    static bool IsMouseButtonReleased(Uint8 button);
    // Pointer position of the last motion event, truncated toward zero.
    static int GetMouseX();
    static int GetMouseY();

    // Forgets the pressed and released edges; held state and pointer stay.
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
