// sprites: a picture drawn as it is, one frame of a sheet turned, scaled, mirrored and tinted,
// and a game object whose sprite walks through the frames of its sheet.
#include <pinewhistle/Engine.h>
#include <pinewhistle/components/GameObject.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/graphics/images/ImageManager.h>
#include <pinewhistle/scenes/Scene.h>

#include <memory>
#include <utility>

namespace pw = pinewhistle;

class SpritesScene : public pw::Scene {
public:
    SpritesScene(pw::ImageHandle ballSheet, pw::ImageHandle beetleSheet)
        : balls(std::move(ballSheet))
    {
        // Four frames of 25 x 25 in one row, eight a second, looped.
        pw::SpriteComponent* sprite =
            beetle.Add(std::make_unique<pw::SpriteComponent>(std::move(beetleSheet)));
        sprite->animation = pw::SpriteAnimation::FromGrid(25, 25, 4, 4, 8.0f, true);
        beetle.GetTransform().Translate(600, 300); // the frame's centre lands here
        beetle.GetTransform().Scale(6, 6);
    }

    void Update(float dt) override
    {
        turn += 90.0f * dt; // degrees a second
        beetle.Update(dt);  // advances the animation
    }

    void Render(pw::Renderer& renderer, pw::TextRenderer& /*text*/) override
    {
        renderer.DrawImage(balls, 40, 40); // the whole sheet, in its own size
        for (int i = 0; i < 4; ++i) {
            renderer.DrawImage(balls, {.x = 60.0f + 100.0f * static_cast<float>(i),
                                       .y = 200,
                                       .region = SDL_Rect{16 * i, 0, 16, 16},
                                       .rotation = turn,
                                       .origin = {8, 8},
                                       .scaleX = 4,
                                       .scaleY = 4,
                                       .flipX = i % 2 == 1,
                                       .tint = {255, static_cast<Uint8>(255 - 60 * i), 80, 255}});
        }
        beetle.Render(renderer);
    }

private:
    pw::ImageHandle balls;
    pw::GameObject beetle;
    float turn = 0.0f;
};

int main()
{
    pw::EngineSettings settings;
    settings.window.title = "Pinewhistle sprites";
    settings.assetRoot = pw::AssetRoot::ProgramFolder;
    // Pictures are loaded once the renderer exists: in the first scene's factory.
    settings.firstScene = []() -> pw::FirstScene {
        pw::ImageManager& images = pw::Engine::GetImages();
        if (!images.Load("ball", "Assets/images/ball.png") ||
            !images.Load("beetle", "Assets/images/beetle.png")) {
            return pw::FirstScene::Refuse("a sprite sheet in Assets/images/ is unusable");
        }
        return std::make_unique<SpritesScene>(images.Get("ball"), images.Get("beetle"));
    };
    pw::Engine engine;
    if (!engine.Init(settings)) {
        return 1;
    }
    engine.Run();
    engine.Shutdown();
    return 0;
}
