// scenes: two scenes, each showing its name; Space switches from one to the other. The switch is
// asked for inside the running scene's Update, and the engine carries it out once Update returns.
// The engine forgets key presses at the start of each frame, so a press counts in one frame only.
#include <pinewhistle/Engine.h>
#include <pinewhistle/Renderer.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/systems/Input.h>
#include <pinewhistle/systems/SceneManager.h>
#include <pinewhistle/systems/text/TextRenderer.h>

#include <iostream>
#include <memory>
#include <string>
#include <utility>

namespace pw = pinewhistle;

namespace {

class NamedScene : public pw::Scene {
public:
    NamedScene(std::string sceneName, SDL_Color sceneColor, int sceneIndex)
        : name(std::move(sceneName)), color(sceneColor), index(sceneIndex)
    {}

    void Update(float /*dt*/) override
    {
        // A press, not a held key: the scene entered with Space still down must not switch back.
        if (pw::Input::IsKeyPressed(SDL_SCANCODE_SPACE)) {
            pw::SceneManager::SetScene(Make(1 - index));
        }
    }

    void Render(pw::Renderer& renderer, pw::TextRenderer& textRenderer) override
    {
        renderer.DrawRect(200, 200, 400, 200, color);
        int width = 0;
        int height = 0;
        if (textRenderer.MeasureText("Roboto", name, 48, &width, &height)) {
            textRenderer.DrawText("Roboto", name, 48, {255, 255, 255, 255}, 400 - width / 2,
                                  300 - height / 2);
        }
    }

    static std::unique_ptr<pw::Scene> Make(int index)
    {
        if (index == 0) {
            return std::make_unique<NamedScene>("Scene One", SDL_Color{40, 90, 200, 255}, 0);
        }
        return std::make_unique<NamedScene>("Scene Two", SDL_Color{200, 60, 40, 255}, 1);
    }

private:
    std::string name;
    SDL_Color color;
    int index;
};

} // namespace

int main()
{
    pw::EngineSettings settings;
    settings.window.title = "Pinewhistle scenes";
    settings.window.width = 800;
    settings.window.height = 600;
    settings.fonts = {{"Roboto", "Assets/fonts/Roboto-Bold.ttf"}};
    settings.firstScene = [] { return NamedScene::Make(0); };
    settings.overlay.visible = true;
    settings.frame.clearInputEdges = true;
    pw::Engine engine;
    if (!engine.Init(settings)) {
        std::cerr << "Engine failed to initialize. SDL Error: " << SDL_GetError() << "\n";
        return 1;
    }
    engine.Run();
    engine.Shutdown();
    return 0;
}
