// TextInput: switching SDL's text input for the engine's window and collecting the typed text
// of each frame.
#include "pinewhistle/input/TextInput.h"

#include "pinewhistle/core/Utf8.h"
#include "pinewhistle/graphics/Window.h"

namespace pinewhistle {

std::string TextInput::text;
std::string TextInput::composition;
bool TextInput::active = false;

bool TextInput::Start()
{
    // The window's handle is class-wide: any Window object reads the engine's.
    SDL_Window* window = Window().GetSDLWindow();
    if (window == nullptr) {
        SDL_Log("Text input refused: there is no window yet");
        return false;
    }
    if (!SDL_StartTextInput(window)) {
        SDL_Log("Text input could not start: %s", SDL_GetError());
        return false;
    }
    active = true;
    return true;
}

void TextInput::Stop()
{
    if (!active) {
        return;
    }
    SDL_Window* window = Window().GetSDLWindow();
    // Stopping only tells SDL to send no more text; once the window is gone there is nothing
    // to tell, and a failure leaves nothing to undo: the result is ignored.
    if (window != nullptr) {
        SDL_StopTextInput(window);
    }
    active = false;
    text.clear();
    composition.clear();
}

bool TextInput::IsActive()
{
    return active;
}

void TextInput::HandleEvent(const SDL_Event& event)
{
    if (!active) {
        return;
    }
    // A pushed event may carry no text at all.
    if (event.type == SDL_EVENT_TEXT_INPUT && event.text.text != nullptr) {
        Utf8::AppendValid(text, event.text.text);
        composition.clear();
    } else if (event.type == SDL_EVENT_TEXT_EDITING) {
        composition.clear();
        if (event.edit.text != nullptr) {
            Utf8::AppendValid(composition, event.edit.text);
        }
    }
}

void TextInput::BeginFrame()
{
    text.clear();
}

const std::string& TextInput::GetText()
{
    return text;
}

const std::string& TextInput::GetComposition()
{
    return composition;
}

void TextInput::EraseLastCharacter(std::string& edited)
{
    edited.erase(Utf8::LastCharacterStart(edited));
}

} // namespace pinewhistle
