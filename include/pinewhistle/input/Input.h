/// @class pinewhistle::Input
/// Keyboard and mouse state, class-wide, fed one SDL event at a time by the frame loop.
/// Keys are SDL scancodes (physical positions); buttons are SDL's 8-bit button numbers.
///
/// Pressed and released are this frame's edges for a game started from settings: the frame
/// loop forgets them at the start of each frame's event pump (FrameSettings::clearInputEdges,
/// on by default; with a fixed step they reach the first Update after the pump, see
/// FrameSettings::fixedStep). The engine's own program keeps them, never cleared: there they
/// are true once the key or button has gone down (up) since the start.
#pragma once

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_rect.h>
#include <SDL3/SDL_scancode.h>
#include <SDL3/SDL_stdinc.h>

#include <unordered_map>

namespace pinewhistle {

class Input {
public:
    /// Records a key, mouse button, mouse motion or mouse wheel event; other events change
    /// nothing here. Every event is also handed to the gamepads and the typed text (Gamepads,
    /// TextInput).
    static void HandleEvent(const SDL_Event& event);

    /// A query of an identifier never seen before enters it as false.
    static bool IsKeyDown(SDL_Scancode key);
    /// True when the key went down (from not held) since the last ClearFrameState: in this
    /// frame, for a game started from settings. Key repeat is no new press.
    static bool IsKeyPressed(SDL_Scancode key);
    /// True when the key went up since the last ClearFrameState.
    static bool IsKeyReleased(SDL_Scancode key);
    /// True while the button is held.
    static bool IsMouseButtonDown(Uint8 button);
    /// True when the button went down since the last ClearFrameState.
    static bool IsMouseButtonPressed(Uint8 button);
    /// True when the button went up since the last ClearFrameState.
    static bool IsMouseButtonReleased(Uint8 button);
    /// Pointer position of the last motion event, truncated toward zero.
    static int GetMouseX();
    /// The y coordinate of the same position.
    static int GetMouseY();
    /// Pointer position of the last motion event as SDL gives it, in fractions of a pixel: in
    /// window pixels, or in logical ones under a logical presentation (PresentationSettings),
    /// where one window pixel is a fraction of a logical one.
    static SDL_FPoint GetMousePosition();
    /// The wheel's scroll since the last ClearFrameState (in this frame, for a game started from
    /// settings), the sum of its events: x to the right, y away from the player, in SDL's units
    /// (one notch of a wheel is 1; a touchpad gives fractions), in the direction the player's
    /// system scrolls. Scenes get each wheel event as well (Scene::OnEvent).
    static SDL_FPoint GetMouseWheel();

    /// Forgets the pressed and released edges and the wheel's scroll; held state and pointer
    /// stay.
    static void ClearFrameState();

private:
    static std::unordered_map<SDL_Scancode, bool> keysHeld;
    static std::unordered_map<SDL_Scancode, bool> keysPressed;
    static std::unordered_map<SDL_Scancode, bool> keysReleased;
    static std::unordered_map<Uint8, bool> mouseHeld;
    static std::unordered_map<Uint8, bool> mousePressed;
    static std::unordered_map<Uint8, bool> mouseReleased;
    static SDL_FPoint mouse;
    static SDL_FPoint wheel;
};

} // namespace pinewhistle
