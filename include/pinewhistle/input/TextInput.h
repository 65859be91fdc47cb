/// @class pinewhistle::TextInput
/// Text typed into the game, class-wide: switched on and off for the engine's window (SDL's
/// SDL_StartTextInput and SDL_StopTextInput), and while on, the UTF-8 text of this frame's
/// SDL_EVENT_TEXT_INPUT events, appended in the order they came. A game's start-up switches it
/// on before the first scene (InputSettings::textInput, on by default), the engine's own program
/// does not; the engine's Shutdown switches it off.
///
/// Keys go on arriving in Input's key tables while text input is on: editing keys (Backspace,
/// Enter, the arrows) are read there. Text is always valid UTF-8: each invalid sequence in an
/// event's text is replaced by U+FFFD, the replacement character, the way browsers decode (one
/// per maximal invalid part: Utf8::AppendValid).
///
/// Input methods: the text an input method is composing (SDL_EVENT_TEXT_EDITING) is kept as
/// the composition, replaced by each editing event and emptied when the text is committed; the
/// committed text arrives as typed text. The engine draws no composition itself: a game that
/// wants it inline draws GetComposition.
#pragma once

#include <SDL3/SDL.h>

#include <string>

namespace pinewhistle {

class TextInput {
public:
    /// Switches text input on for the engine's window (SDL may show an on-screen keyboard); true
    /// also when it is on already. False with one line in SDL's log when there is no window yet
    /// or SDL refuses.
    [[nodiscard]] static bool Start();
    /// Switches text input off; the text of this frame and the composition are dropped.
    /// Nothing when it is off.
    static void Stop();
    /// Whether Start has succeeded since the last Stop.
    static bool IsActive();

    /// Takes text and composition events while text input is on; other events change nothing.
    static void HandleEvent(const SDL_Event& event);
    /// Forgets the text of the previous frame. The frame loop calls it.
    static void BeginFrame();

    /// The UTF-8 text typed in this frame (with a fixed step: since the last step that took
    /// text, see FrameSettings::fixedStep); empty when nothing was typed or text input is off.
    /// The text calls take it as it is (DrawText(font, name, ...)); Utf8 counts and cuts it.
    static const std::string& GetText();
    /// The text an input method is composing, UTF-8; empty when it composes nothing.
    static const std::string& GetComposition();

    /// Removes the last character (code point) of UTF-8 text, however many bytes it takes: what
    /// Backspace does in a text field (Utf8::LastCharacterStart). A stray byte that begins no
    /// whole character goes alone; empty text stays empty.
    static void EraseLastCharacter(std::string& text);

private:
    static std::string text;
    static std::string composition;
    static bool active;
};

} // namespace pinewhistle
