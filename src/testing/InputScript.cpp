// InputScript: the builder of scripted input and its lookups by frame.
#include "pinewhistle/testing/InputScript.h"

#include <algorithm>
#include <utility>

namespace pinewhistle {

namespace {

using Kind = ScriptedInput::Kind;

// Sets only what every kind of input shares; the remaining fields keep the values ScriptedInput
// starts with.
ScriptedInput Of(int frame, Kind kind, int code)
{
    ScriptedInput input;
    input.frame = frame;
    input.kind = kind;
    input.code = code;
    return input;
}

// The meaning of x and y depends on the kind: a pointer position, scroll amounts or a window size.
ScriptedInput Placed(int frame, Kind kind, int code, float x, float y)
{
    ScriptedInput input = Of(frame, kind, code);
    input.x = x;
    input.y = y;
    return input;
}

ScriptedInput OfPad(int frame, Kind kind, int pad, int code)
{
    ScriptedInput input = Of(frame, kind, code);
    input.pad = pad;
    return input;
}

// GamepadCount relies on this list: a gamepad kind left out of it would not get its pad plugged
// in.
bool IsGamepadInput(const ScriptedInput& input)
{
    return input.kind == Kind::GamepadButtonDown || input.kind == Kind::GamepadButtonUp ||
           input.kind == Kind::GamepadAxis;
}

} // namespace

InputScript& InputScript::KeyDown(int frame, SDL_Scancode key)
{
    return Add(Of(frame, Kind::KeyDown, key));
}

InputScript& InputScript::KeyUp(int frame, SDL_Scancode key)
{
    return Add(Of(frame, Kind::KeyUp, key));
}

// The release comes at least one frame after the press, so the game can see the key held. A tap at
// frame 10 held for 3 is released at 13; held for 0 or less, at 11.
InputScript& InputScript::KeyTap(int frame, SDL_Scancode key, int heldFrames)
{
    return KeyDown(frame, key).KeyUp(frame + std::max(heldFrames, 1), key);
}

InputScript& InputScript::MouseMove(int frame, float x, float y)
{
    return Add(Placed(frame, Kind::MouseMotion, 0, x, y));
}

InputScript& InputScript::MouseDown(int frame, Uint8 button, float x, float y)
{
    return Add(Placed(frame, Kind::MouseButtonDown, button, x, y));
}

InputScript& InputScript::MouseUp(int frame, Uint8 button, float x, float y)
{
    return Add(Placed(frame, Kind::MouseButtonUp, button, x, y));
}

InputScript& InputScript::MouseWheel(int frame, float x, float y)
{
    return Add(Placed(frame, Kind::MouseWheel, 0, x, y));
}

InputScript& InputScript::GamepadDown(int frame, int pad, SDL_GamepadButton button)
{
    return Add(OfPad(frame, Kind::GamepadButtonDown, pad, button));
}

InputScript& InputScript::GamepadUp(int frame, int pad, SDL_GamepadButton button)
{
    return Add(OfPad(frame, Kind::GamepadButtonUp, pad, button));
}

InputScript& InputScript::GamepadAxis(int frame, int pad, SDL_GamepadAxis axis, Sint16 value)
{
    ScriptedInput input = OfPad(frame, Kind::GamepadAxis, pad, axis);
    input.value = value;
    return Add(std::move(input));
}

InputScript& InputScript::Type(int frame, std::string utf8)
{
    ScriptedInput input = Of(frame, Kind::Text, 0);
    input.text = std::move(utf8);
    return Add(std::move(input));
}

// The size travels in the float fields, which hold whole numbers exactly up to 16777216.
InputScript& InputScript::Resize(int frame, int width, int height)
{
    return Add(
        Placed(frame, Kind::Resize, 0, static_cast<float>(width), static_cast<float>(height)));
}

InputScript& InputScript::Quit(int frame)
{
    return Add(Of(frame, Kind::Quit, 0));
}

// Appends without sorting, so calls may name frames in any order. Inputs for the same frame keep
// the order of the calls, and returning the script lets calls be chained.
InputScript& InputScript::Add(ScriptedInput input)
{
    inputs.push_back(std::move(input));
    return *this;
}

const std::vector<ScriptedInput>& InputScript::Inputs() const
{
    return inputs;
}

// Scans the whole script and returns copies of the matching inputs in the order they were added,
// or an empty vector when none is due.
std::vector<ScriptedInput> InputScript::At(int frame) const
{
    std::vector<ScriptedInput> due;
    std::copy_if(inputs.begin(), inputs.end(), std::back_inserter(due),
                 [frame](const ScriptedInput& input) { return input.frame == frame; });
    return due;
}

// One more than the highest pad number, not the number of different pads: a script using pads 0
// and 2 gives 3, so that both numbers work as indices. Without gamepad input it is 0.
int InputScript::GamepadCount() const
{
    int count = 0;
    for (const ScriptedInput& input : inputs) {
        if (IsGamepadInput(input)) {
            count = std::max(count, input.pad + 1);
        }
    }
    return count;
}

} // namespace pinewhistle
