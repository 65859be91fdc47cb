/// @class pinewhistle::InputScript
/// Input a test (or a recorded play-through) delivers to a game at given frames: keys, mouse
/// motion and buttons, gamepad buttons and axes, typed text, window resizes and quitting. Each
/// input is delivered at the start of its frame, before that frame's events are pumped, in the
/// order it was added.
#pragma once

#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_scancode.h>
#include <SDL3/SDL_stdinc.h>

#include <string>
#include <vector>

namespace pinewhistle {

/// One input at one frame. Which fields count depends on the kind.
struct ScriptedInput {
    /// What the input is.
    enum class Kind {
        KeyDown,           ///< code: an SDL_Scancode.
        KeyUp,             ///< code: an SDL_Scancode.
        MouseMotion,       ///< x, y: the pointer's position in window coordinates.
        MouseButtonDown,   ///< code: SDL's button number (SDL_BUTTON_LEFT, ...); x, y: where.
        MouseButtonUp,     ///< code: SDL's button number; x, y: where.
        MouseWheel,        ///< x, y: the scroll, to the right and away from the player.
        GamepadButtonDown, ///< pad: which scripted gamepad (0 first); code: an SDL_GamepadButton.
        GamepadButtonUp,   ///< pad; code: an SDL_GamepadButton.
        GamepadAxis,       ///< pad; code: an SDL_GamepadAxis; value: its position, -32768..32767.
        Text,              ///< text: UTF-8 typed in one go.
        Resize,            ///< x, y: the window's new width and height in window coordinates.
        Quit,              ///< SDL's quit event, as closing the window sends it.
    };
    /// The frame it is delivered at, 0 the first.
    int frame = 0;
    /// What the input is.
    Kind kind = Kind::KeyDown;
    /// The key, button or axis.
    int code = 0;
    /// The gamepad, 0 for the first the script uses.
    int pad = 0;
    /// The pointer's x, the wheel's scroll across, or the new width.
    float x = 0.0f;
    /// The pointer's y, the wheel's scroll away from the player, or the new height.
    float y = 0.0f;
    /// An axis's position.
    int value = 0;
    /// Typed text.
    std::string text;

    /// Inputs compare equal when every field does.
    friend bool operator==(const ScriptedInput&, const ScriptedInput&) = default;
};

class InputScript {
public:
    /// The most gamepads a script drives.
    static constexpr int kMaxGamepads = 8;

    /// A key goes down at a frame.
    InputScript& KeyDown(int frame, SDL_Scancode key);
    /// A key goes up at a frame.
    InputScript& KeyUp(int frame, SDL_Scancode key);
    /// A key goes down at a frame and up heldFrames later (1 or more).
    InputScript& KeyTap(int frame, SDL_Scancode key, int heldFrames = 1);
    /// The pointer moves to x, y (window coordinates).
    InputScript& MouseMove(int frame, float x, float y);
    /// A mouse button goes down at x, y.
    InputScript& MouseDown(int frame, Uint8 button, float x, float y);
    /// A mouse button goes up at x, y.
    InputScript& MouseUp(int frame, Uint8 button, float x, float y);
    /// The mouse wheel scrolls by x (to the right) and y (away from the player), where the
    /// pointer is.
    InputScript& MouseWheel(int frame, float x, float y);
    /// A button of scripted gamepad pad (0 to kMaxGamepads - 1) goes down.
    InputScript& GamepadDown(int frame, int pad, SDL_GamepadButton button);
    /// A button of scripted gamepad pad goes up.
    InputScript& GamepadUp(int frame, int pad, SDL_GamepadButton button);
    /// An axis of scripted gamepad pad moves to value.
    InputScript& GamepadAxis(int frame, int pad, SDL_GamepadAxis axis, Sint16 value);
    /// UTF-8 text is typed (one SDL_EVENT_TEXT_INPUT).
    InputScript& Type(int frame, std::string utf8);
    /// The window is resized to width × height.
    InputScript& Resize(int frame, int width, int height);
    /// The player closes the game.
    InputScript& Quit(int frame);
    /// Any input, as it is.
    InputScript& Add(ScriptedInput input);

    /// Every input in the order added.
    const std::vector<ScriptedInput>& Inputs() const;
    /// The inputs of one frame, in the order added.
    std::vector<ScriptedInput> At(int frame) const;
    /// How many gamepads the script drives: one more than the highest pad it names, 0 for none.
    int GamepadCount() const;

    /// Scripts compare equal when their inputs do, in order.
    friend bool operator==(const InputScript&, const InputScript&) = default;

private:
    std::vector<ScriptedInput> inputs;
};

} // namespace pinewhistle
