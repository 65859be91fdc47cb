/// @class program::GameScene
/// The program's scene: drives the objects it owns in the order they were added and shows its
/// caption, "GameScene läuft!" in Windows-1252, every frame.
#pragma once

#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/scenes/SceneObject.h>

#include <memory>
#include <vector>

/// The engine's own program, a game built on the library like any other.
namespace program {

class GameScene : public pinewhistle::Scene {
public:
    GameScene() = default;
    /// Destroys the objects first-added first.
    ~GameScene() override;
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    /// Takes ownership; object must not be null. Objects must not be added from within the
    /// scene's own Update or Render.
    void AddObject(std::unique_ptr<pinewhistle::SceneObject> object);

    void OnEnter() override;
    void OnExit() override;
    void Update(float dt) override;
    /// Renders every object, then rasterises the caption and draws it below the frame counter.
    void Render(pinewhistle::Renderer& renderer, pinewhistle::TextRenderer& textRenderer) override;

private:
    std::vector<std::unique_ptr<pinewhistle::SceneObject>> objects;
};

} // namespace program
