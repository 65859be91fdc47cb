// move: a scene holding one entity, the white square that W, A, S and D move, and a line of
// text in a second font registered at start-up.
#include <pinewhistle/Engine.h>
#include <pinewhistle/components/Entity.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/scenes/SceneObject.h>
#include <pinewhistle/systems/text/TextRenderer.h>

#include <iostream>
#include <memory>

namespace pw = pinewhistle;

namespace {

// The entity as an object of a scene.
class Player : public pw::SceneObject {
public:
    void Update(float dt) override { entity.Update(dt); }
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
    engine.Run();
    engine.Shutdown();
    return 0;
}
