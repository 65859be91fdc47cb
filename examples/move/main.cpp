// move: a scene holding one entity, the white square that W, A, S and D move (and player 1's
// left stick and D-pad), and a line of text in a second font registered at start-up.
#include <pinewhistle/Engine.h>
#include <pinewhistle/components/Entity.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/scenes/SceneObject.h>
#include <pinewhistle/systems/input/Gamepads.h>
#include <pinewhistle/systems/text/TextRenderer.h>

#include <algorithm>
#include <iostream>
#include <memory>

namespace pw = pinewhistle;

namespace {

// -1, 0 or 1: which of two opposite D-pad buttons player 1 holds.
float DpadDirection(SDL_GamepadButton negative, SDL_GamepadButton positive)
{
    return (pw::Gamepads::IsButtonDown(1, positive) ? 1.0f : 0.0f) -
           (pw::Gamepads::IsButtonDown(1, negative) ? 1.0f : 0.0f);
}

// The entity as an object of a scene; player 1's gamepad moves it at the keys' speed.
class Player : public pw::SceneObject {
public:
    void Update(float dt) override
    {
        entity.Update(dt);
        const float step = pw::Entity::speed * dt;
        const float dx = pw::Gamepads::GetAxis(1, SDL_GAMEPAD_AXIS_LEFTX) +
                         DpadDirection(SDL_GAMEPAD_BUTTON_DPAD_LEFT, SDL_GAMEPAD_BUTTON_DPAD_RIGHT);
        const float dy = pw::Gamepads::GetAxis(1, SDL_GAMEPAD_AXIS_LEFTY) +
                         DpadDirection(SDL_GAMEPAD_BUTTON_DPAD_UP, SDL_GAMEPAD_BUTTON_DPAD_DOWN);
        entity.GetTransform()->Translate(std::clamp(dx, -1.0f, 1.0f) * step,
                                         std::clamp(dy, -1.0f, 1.0f) * step);
    }
    void Render(pw::Renderer& renderer, pw::TextRenderer& textRenderer) override
    {
        entity.Render(renderer, textRenderer);
    }

private:
    pw::Entity entity;
};

class MoveScene : public pw::Scene {
public:
    void Update(float dt) override { player.Update(dt); }
    void Render(pw::Renderer& renderer, pw::TextRenderer& textRenderer) override
    {
        player.Render(renderer, textRenderer);
        // Drawn every frame: from the glyph atlas, rasterised only the first time.
        textRenderer.DrawText("DejaVu", "W A S D move the square", 20, {255, 200, 0, 255}, 10, 560);
    }

private:
    Player player;
};

} // namespace

int main()
{
    pw::EngineSettings settings;
    settings.window.title = "Pinewhistle move";
    settings.window.width = 800;
    settings.window.height = 600;
    settings.fonts = {{"Roboto", "Assets/fonts/Roboto-Bold.ttf"},
                      {"DejaVu", "Assets/fonts/DejaVuSans-Bold.ttf"}};
    settings.firstScene = [] { return std::make_unique<MoveScene>(); };
    settings.overlay.visible = true;
    pw::Engine engine;
    if (!engine.Init(settings)) {
        std::cerr << "Engine failed to initialize. SDL Error: " << SDL_GetError() << "\n";
        return 1;
    }
    // Without gamepads the keys still move the square: the reason is in SDL's log.
    static_cast<void>(pw::Gamepads::Start());
    engine.Run();
    engine.Shutdown();
    return 0;
}
