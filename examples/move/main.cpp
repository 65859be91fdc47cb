// move: a scene holding one game object, a walking beetle that W, A, S and D (and player 1's
// left stick and D-pad) move and that turns toward where it goes, and a line of text in a second
// font registered at start-up. The beetle's picture is loaded by the first scene's factory, which
// fails start-up when it cannot be read.
#include <pinewhistle/Engine.h>
#include <pinewhistle/components/GameObject.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/graphics/images/ImageManager.h>
#include <pinewhistle/input/Gamepads.h>
#include <pinewhistle/input/Input.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/scenes/SceneObject.h>
#include <pinewhistle/text/TextRenderer.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

namespace pw = pinewhistle;

namespace {

// The beetle sheet: four frames of 25 x 25, facing right, drawn four times as large.
constexpr int kBeetleFrame = 25;
constexpr float kBeetleScale = 4.0f;
constexpr float kBeetleHalf = kBeetleFrame * kBeetleScale / 2.0f;
constexpr float kWalkFramesPerSecond = 8.0f;
// Pixels a second.
constexpr float kSpeed = 50.0f;
// Degrees a second: a quarter turn takes an eighth of a second.
constexpr float kTurnSpeed = 720.0f;

// -1, 0 or 1: which of two opposite keys is held.
float KeyDirection(SDL_Scancode negative, SDL_Scancode positive)
{
    return (pw::Input::IsKeyDown(positive) ? 1.0f : 0.0f) -
           (pw::Input::IsKeyDown(negative) ? 1.0f : 0.0f);
}

// -1, 0 or 1: which of two opposite D-pad buttons player 1 holds.
float DpadDirection(SDL_GamepadButton negative, SDL_GamepadButton positive)
{
    return (pw::Gamepads::IsButtonDown(1, positive) ? 1.0f : 0.0f) -
           (pw::Gamepads::IsButtonDown(1, negative) ? 1.0f : 0.0f);
}

// W, A, S, D, player 1's left stick and D-pad, together at most full speed along each axis.
void Walk(pw::TransformComponent& transform, float dt)
{
    const float dx = KeyDirection(SDL_SCANCODE_A, SDL_SCANCODE_D) +
                     pw::Gamepads::GetAxis(1, SDL_GAMEPAD_AXIS_LEFTX) +
                     DpadDirection(SDL_GAMEPAD_BUTTON_DPAD_LEFT, SDL_GAMEPAD_BUTTON_DPAD_RIGHT);
    const float dy = KeyDirection(SDL_SCANCODE_W, SDL_SCANCODE_S) +
                     pw::Gamepads::GetAxis(1, SDL_GAMEPAD_AXIS_LEFTY) +
                     DpadDirection(SDL_GAMEPAD_BUTTON_DPAD_UP, SDL_GAMEPAD_BUTTON_DPAD_DOWN);
    const float step = kSpeed * dt;
    transform.Translate(std::clamp(dx, -1.0f, 1.0f) * step, std::clamp(dy, -1.0f, 1.0f) * step);
}

// The shortest turn, in degrees, from one heading to another: -180 to 180.
float TurnBetween(float from, float to)
{
    return std::remainder(to - from, 360.0f);
}

// The beetle as an object of a scene. Its transform holds the beetle's centre, which starts at
// (150, 150), so that the beetle covers the 100 x 100 pixels from (100, 100).
class Player : public pw::SceneObject {
public:
    explicit Player(pw::ImageHandle beetle)
    {
        pw::SpriteComponent* sprite =
            object.Add(std::make_unique<pw::SpriteComponent>(std::move(beetle)));
        sprite->animation = pw::SpriteAnimation::FromGrid(kBeetleFrame, kBeetleFrame, 4, 4,
                                                          kWalkFramesPerSecond, true);
        pw::TransformComponent& transform = object.GetTransform();
        transform.Translate(100.0f + kBeetleHalf, 100.0f + kBeetleHalf);
        transform.Scale(kBeetleScale, kBeetleScale);
    }

    void Update(float dt) override
    {
        pw::TransformComponent& transform = object.GetTransform();
        const float x = transform.x;
        const float y = transform.y;
        Walk(transform, dt);
        object.Update(dt);
        const float dx = transform.x - x;
        const float dy = transform.y - y;
        if (dx != 0.0f || dy != 0.0f) {
            heading = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
        }
        // Turned toward the heading at kTurnSpeed, the last step landing on it exactly.
        const float turn = TurnBetween(transform.rotation, heading);
        const float step = kTurnSpeed * dt;
        transform.Rotate(std::abs(turn) <= step ? turn : std::copysign(step, turn));
    }
    void Render(pw::Renderer& renderer, pw::TextRenderer& /*textRenderer*/) override
    {
        object.Render(renderer);
    }

private:
    pw::GameObject object;
    float heading = 0.0f;
};

class MoveScene : public pw::Scene {
public:
    explicit MoveScene(pw::ImageHandle beetle) : player(std::move(beetle)) {}
    void Update(float dt) override { player.Update(dt); }
    void Render(pw::Renderer& renderer, pw::TextRenderer& textRenderer) override
    {
        player.Render(renderer, textRenderer);
        // Drawn every frame: from the glyph atlas, rasterised only the first time.
        textRenderer.DrawText("DejaVu", "W A S D move the beetle", 20, {255, 200, 0, 255}, 10, 560);
    }

private:
    Player player;
};

// The beetle, loaded once the renderer exists; a picture refused has said why in SDL's log.
pw::FirstScene LoadAndStart()
{
    pw::ImageManager& images = pw::Engine::GetImages();
    const std::string beetle = "Assets/images/beetle.png";
    if (!images.Load("beetle", beetle)) {
        return pw::FirstScene::Refuse("the beetle " + beetle + " could not be loaded");
    }
    return std::make_unique<MoveScene>(images.Get("beetle"));
}

} // namespace

int main()
{
    pw::EngineSettings settings;
    settings.window.title = "Pinewhistle move";
    settings.window.width = 800;
    settings.window.height = 600;
    settings.fonts = {{"Roboto", "Assets/fonts/Roboto-Bold.ttf"},
                      {"DejaVu", "Assets/fonts/DejaVuSans-Bold.ttf"}};
    // The fonts and the beetle lie in Assets/ beside the program, wherever it is started from.
    settings.assetRoot = pw::AssetRoot::ProgramFolder;
    settings.overlay.visible = true;
    settings.firstScene = LoadAndStart;
    // The gamepads start with the engine, as for every game unless its settings say otherwise;
    // without them the keys still move the beetle, and SDL's log says why.
    pw::Engine engine;
    if (!engine.Init(settings)) {
        std::cerr << "Engine failed to initialize. SDL Error: " << SDL_GetError() << "\n";
        return 1;
    }
    engine.Run();
    engine.Shutdown();
    return 0;
}
