// move: a scene holding one entity, the white square that W, A, S and D move, and a line of
// text in a second font registered after start-up.
#include <pinewhistle/Engine.h>
#include <pinewhistle/components/Entity.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/scenes/SceneObject.h>
#include <pinewhistle/systems/SceneManager.h>
#include <pinewhistle/systems/text/FontManager.h>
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
    pw::Engine engine;
    if (!engine.Init()) {
        std::cerr << "Engine failed to initialize. SDL Error: " << SDL_GetError() << "\n";
        return 1;
    }
    if (!pw::Engine::GetFontManager().LoadFont("DejaVu", "Assets/fonts/DejaVuSans-Bold.ttf")) {
        std::cerr << "DejaVu Sans Bold could not be loaded\n";
        return 1;
    }
    pw::SceneManager::SetScene(std::make_unique<MoveScene>());
    engine.Run();
    engine.Shutdown();
    return 0;
}
