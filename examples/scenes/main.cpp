// scenes: two scenes, each showing its name; Space switches from one to the other. The switch is
// asked for inside the running scene's Update, and the engine carries it out once Update returns.
// Below the name, UTF-8 text: a line whose snowman Roboto lacks and DejaVu Sans gives, and a
// paragraph wrapped and centred, kept as a block that is laid out once.
#include <pinewhistle/Engine.h>
#include <pinewhistle/Renderer.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/systems/Input.h>
#include <pinewhistle/systems/SceneManager.h>
#include <pinewhistle/systems/text/FontManager.h>
#include <pinewhistle/systems/text/TextBlock.h>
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
        const bool spaceDown = pw::Input::IsKeyDown(SDL_SCANCODE_SPACE);
        if (spaceDown && !spaceWasDown) {
            pw::SceneManager::SetScene(Make(1 - index));
        }
        spaceWasDown = spaceDown;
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
        textRenderer.DrawText("Roboto", u8"Ελληνικά · Привет · ☃", 24, {255, 255, 255, 255}, 200,
                              420);
        textRenderer.Draw(paragraph, 200, 460);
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
    bool spaceWasDown = pw::Input::IsKeyDown(SDL_SCANCODE_SPACE);
    pw::TextBlock paragraph{"Roboto",
                            u8"Press Space for the other scene. This paragraph is wrapped at 400 "
                            u8"pixels and centred, naïve — 50 €.",
                            18,
                            {230, 230, 230, 255},
                            {400, pw::TextAlign::Center, true}};
};

} // namespace

int main()
{
    pw::Engine engine;
    if (!engine.Init()) {
        std::cerr << "Engine failed to initialize. SDL Error: " << SDL_GetError() << "\n";
        return 1;
    }
    // Without it the snowman is Roboto's missing glyph; the rest still draws.
    if (pw::Engine::GetFontManager().LoadFont("DejaVu", "Assets/fonts/DejaVuSans-Bold.ttf")) {
        pw::Engine::GetFontManager().SetFallbacks("Roboto", {"DejaVu"});
    }
    pw::SceneManager::SetScene(NamedScene::Make(0));
    engine.Run();
    engine.Shutdown();
    return 0;
}
