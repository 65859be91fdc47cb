// My Game: one scene, a square that the arrow keys move and the game's name, in the font that
// setup puts into assets/fonts/.
#include <pinewhistle/Engine.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/input/Input.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/text/TextRenderer.h>

#include <memory>

namespace pw = pinewhistle;

namespace {

class PlayScene : public pw::Scene {
public:
    void Update(float dt) override
    {
        constexpr float kSpeed = 200.0f; // pixels a second
        x += Direction(SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT) * kSpeed * dt;
        y += Direction(SDL_SCANCODE_UP, SDL_SCANCODE_DOWN) * kSpeed * dt;
    }

    void Render(pw::Renderer& renderer, pw::TextRenderer& textRenderer) override
    {
        renderer.DrawRect(static_cast<int>(x), static_cast<int>(y), 100, 100, {0, 160, 255, 255});
        textRenderer.DrawText("Roboto", "My Game", 32, {255, 255, 255, 255}, 20, 20);
    }

private:
    // -1, 0 or 1: which of two opposite keys is held.
    static float Direction(SDL_Scancode negative, SDL_Scancode positive)
    {
        return (pw::Input::IsKeyDown(positive) ? 1.0f : 0.0f) -
               (pw::Input::IsKeyDown(negative) ? 1.0f : 0.0f);
    }

    float x = 350.0f;
    float y = 250.0f;
};

} // namespace

int main(int /*argc*/, char* /*argv*/[])
{
    pw::EngineSettings settings;
    settings.window.title = "My Game";
    settings.fonts = {{"Roboto", "assets/fonts/Roboto-Bold.ttf"}};
    // assets/ beside the program, wherever it is started from.
    settings.assetRoot = pw::AssetRoot::ProgramFolder;
    settings.firstScene = [] { return std::make_unique<PlayScene>(); };
    pw::Engine engine;
    if (!engine.Init(settings)) {
        return 1;
    }
    engine.Run();
    engine.Shutdown();
    return 0;
}
