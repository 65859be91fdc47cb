// scenes: a play scene whose objects are game objects with a component of the game's own;
// Escape leaves it for a title scene, which Enter leaves for a new play.
#include <pinewhistle/Engine.h>
#include <pinewhistle/components/Component.h>
#include <pinewhistle/components/GameObject.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/input/Input.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/scenes/SceneManager.h>
#include <pinewhistle/scenes/SceneObject.h>
#include <pinewhistle/text/TextRenderer.h>

#include <memory>
#include <string>
#include <vector>

namespace pw = pinewhistle;

// A component of the game's own: how many frames its object has lived.
class Age : public pw::Component {
public:
    void Update() override { ++frames; }
    void Render() override {}
    int frames = 0;
};

// A square that spins: a scene object holding a game object with a transform and an Age.
class Spinner : public pw::SceneObject {
public:
    Spinner(float x, float y)
    {
        object.GetTransform().Translate(x, y);
        object.Add(std::make_unique<Age>());
    }

    void Update(float dt) override
    {
        object.GetTransform().Rotate(90.0f * dt);
        object.Update(dt); // the transform first, then Age, in the order added
    }

    void Render(pw::Renderer& renderer, pw::TextRenderer& text) override
    {
        const pw::TransformComponent& at = object.GetTransform();
        const float a = at.rotation * 3.14159265f / 180.0f;
        const SDL_FPoint tip{at.x + 60.0f * SDL_cosf(a), at.y + 60.0f * SDL_sinf(a)};
        renderer.DrawLine({at.x, at.y}, tip, 8.0f, {80, 220, 120, 255});
        renderer.DrawCircle({at.x, at.y}, 10.0f, {255, 255, 255, 255});
        text.DrawText("Roboto", std::to_string(object.Get<Age>()->frames), 20, {255, 200, 0, 255},
                      static_cast<int>(at.x) - 20, static_cast<int>(at.y) + 70);
    }

private:
    pw::GameObject object;
};

class PlayScene : public pw::Scene {
public:
    void OnEnter() override
    {
        for (int i = 0; i < 3; ++i) {
            spinners.push_back(std::make_unique<Spinner>(200.0f + 200.0f * i, 300.0f));
        }
    }
    void Update(float dt) override;
    void Render(pw::Renderer& renderer, pw::TextRenderer& text) override
    {
        for (const std::unique_ptr<Spinner>& spinner : spinners) {
            spinner->Render(renderer, text);
        }
        text.DrawText("Roboto", "Playing: Escape for the title", 28, {255, 255, 255, 255}, 20, 20);
    }

private:
    std::vector<std::unique_ptr<Spinner>> spinners;
};

class TitleScene : public pw::Scene {
public:
    void Update(float /*dt*/) override
    {
        if (pw::Input::IsKeyPressed(SDL_SCANCODE_RETURN)) {
            // Carried out once this Update has returned.
            pw::SceneManager::SetScene(std::make_unique<PlayScene>());
        }
    }
    void Render(pw::Renderer& renderer, pw::TextRenderer& text) override
    {
        renderer.DrawRect(200, 200, 400, 200, {40, 60, 160, 255});
        text.DrawText("Roboto", "Title: Enter plays", 40, {255, 255, 255, 255}, 240, 275);
    }
};

void PlayScene::Update(float dt)
{
    for (const std::unique_ptr<Spinner>& spinner : spinners) {
        spinner->Update(dt);
    }
    if (pw::Input::IsKeyPressed(SDL_SCANCODE_ESCAPE)) {
        pw::SceneManager::SetScene(std::make_unique<TitleScene>());
    }
}

int main()
{
    pw::EngineSettings settings;
    settings.window.title = "Pinewhistle scenes";
    settings.fonts = {{"Roboto", "Assets/fonts/Roboto-Bold.ttf"}};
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
