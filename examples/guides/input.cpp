// input: a square that the arrow keys, player 1's left stick or a mouse click move, the wheel
// that sizes it, and a line of typed text that Backspace shortens.
#include <pinewhistle/Engine.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/input/Gamepads.h>
#include <pinewhistle/input/Input.h>
#include <pinewhistle/input/TextInput.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/text/TextRenderer.h>

#include <algorithm>
#include <memory>
#include <string>

namespace pw = pinewhistle;

class InputScene : public pw::Scene {
public:
    void Update(float dt) override
    {
        const float speed = 300.0f * dt; // pixels a second
        x += (Held(SDL_SCANCODE_RIGHT) - Held(SDL_SCANCODE_LEFT) +
              pw::Gamepads::GetAxis(1, SDL_GAMEPAD_AXIS_LEFTX)) *
             speed;
        y += (Held(SDL_SCANCODE_DOWN) - Held(SDL_SCANCODE_UP) +
              pw::Gamepads::GetAxis(1, SDL_GAMEPAD_AXIS_LEFTY)) *
             speed;
        if (pw::Input::IsMouseButtonPressed(SDL_BUTTON_LEFT)) { // this frame only
            const SDL_FPoint mouse = pw::Input::GetMousePosition();
            x = mouse.x;
            y = mouse.y;
        }
        size = std::clamp(size + 10.0f * pw::Input::GetMouseWheel().y, 20.0f, 300.0f);
        typed += pw::TextInput::GetText(); // the UTF-8 typed in this frame
        if (pw::Input::IsKeyPressed(SDL_SCANCODE_BACKSPACE)) {
            pw::TextInput::EraseLastCharacter(typed); // a whole character, not a byte
        }
    }

    void Render(pw::Renderer& renderer, pw::TextRenderer& text) override
    {
        const int half = static_cast<int>(size / 2);
        renderer.DrawRect(static_cast<int>(x) - half, static_cast<int>(y) - half, 2 * half,
                          2 * half, {0, 160, 255, 255});
        text.DrawText("Roboto", "Typed: " + typed, 28, {255, 255, 255, 255}, 20, 20);
        const std::string pad = pw::Gamepads::IsConnected(1) ? pw::Gamepads::GetName(1) : "none";
        text.DrawText("Roboto", "Gamepad 1: " + pad, 20, {255, 200, 0, 255}, 20, 60);
    }

private:
    static float Held(SDL_Scancode key) { return pw::Input::IsKeyDown(key) ? 1.0f : 0.0f; }

    float x = 400.0f;
    float y = 300.0f;
    float size = 100.0f;
    std::string typed = "Zoë";
};

int main()
{
    pw::EngineSettings settings;
    settings.window.title = "Pinewhistle input";
    settings.fonts = {{"Roboto", "Assets/fonts/Roboto-Bold.ttf"}};
    settings.assetRoot = pw::AssetRoot::ProgramFolder;
    // Gamepads and text input start with the engine unless settings.input says otherwise.
    settings.firstScene = [] { return std::make_unique<InputScene>(); };
    pw::Engine engine;
    if (!engine.Init(settings)) {
        return 1;
    }
    engine.Run();
    engine.Shutdown();
    return 0;
}
