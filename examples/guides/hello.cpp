// hello: the smallest game, a scene that draws a square and a word.
#include <pinewhistle/Engine.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/text/TextRenderer.h>

#include <memory>

namespace pw = pinewhistle;

class HelloScene : public pw::Scene {
public:
    void Update(float /*dt*/) override {}
    void Render(pw::Renderer& renderer, pw::TextRenderer& textRenderer) override
    {
        renderer.DrawRect(350, 250, 100, 100, {0, 160, 255, 255});
        textRenderer.DrawText("Roboto", "Hello", 32, {255, 255, 255, 255}, 350, 360);
    }
};

int main()
{
    pw::EngineSettings settings;
    settings.window.title = "Pinewhistle hello";
    settings.fonts = {{"Roboto", "Assets/fonts/Roboto-Bold.ttf"}};
    settings.assetRoot = pw::AssetRoot::ProgramFolder; // Assets/ beside the game's own file
    settings.firstScene = [] { return std::make_unique<HelloScene>(); };
    pw::Engine engine;
    if (!engine.Init(settings)) {
        return 1;
    }
    engine.Run();
    engine.Shutdown();
    return 0;
}
