/// @class pinewhistle::Scene
/// The scene interface: the game content that the scene manager updates and draws each frame
/// while the scene is active.
#pragma once

namespace pinewhistle {

class Renderer;
class TextRenderer;

class Scene {
public:
    virtual ~Scene() = default;
    /// Called when the scene becomes the active scene.
    virtual void OnEnter() {}
    /// Called when the scene stops being the active scene (not at process exit).
    virtual void OnExit() {}
    /// Advances the scene by dt seconds; called once a frame while the scene is active.
    virtual void Update(float dt) = 0;
    /// Draws the scene; called once a frame after Update while the scene is active.
    virtual void Render(Renderer& renderer, TextRenderer& textRenderer) = 0;
};

} // namespace pinewhistle
