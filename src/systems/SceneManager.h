// Holds the one active scene, class-wide, and is the engine's only path to it.
#pragma once

#include "scenes/Scene.h"

#include <memory>

class SceneManager {
public:
    // Exits and destroys the active scene, then enters the new one; null just clears.
    // Must not be called from within a scene's own hooks.
    static void SetScene(std::unique_ptr<Scene> scene);
    static void Update(float dt);
    static void Render(Renderer& renderer, TextRenderer& textRenderer);
    static void ClearScene();
    // Not owning; valid until the next SetScene or ClearScene.
    static Scene* GetCurrentScene();

private:
    static std::unique_ptr<Scene> currentScene;
};
