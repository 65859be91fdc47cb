/// @class pinewhistle::GameScene
/// The game's scene: drives the objects it owns in the order they were added and shows its
/// caption every frame.
#pragma once

#include "pinewhistle/scenes/Scene.h"
#include "pinewhistle/scenes/SceneObject.h"

#include <memory>
#include <vector>

namespace pinewhistle {

class GameScene : public Scene {
public:
    GameScene() = default;
    /// Destroys the objects first-added first.
    ~GameScene() override;
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    /// Takes ownership; object must not be null. Objects must not be added from within the
    /// scene's own Update or Render.
    void AddObject(std::unique_ptr<SceneObject> object);

    void OnEnter() override;
    void OnExit() override;
    void Update(float dt) override;
    /// Renders every object, then rasterises the caption and draws it below the frame counter.
    void Render(Renderer& renderer, TextRenderer& textRenderer) override;

private:
    std::vector<std::unique_ptr<SceneObject>> objects;
};

} // namespace pinewhistle
