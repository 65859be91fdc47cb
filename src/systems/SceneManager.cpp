// SceneManager: switching the active scene and forwarding the frame to it.
#include "systems/SceneManager.h"

std::unique_ptr<Scene> SceneManager::currentScene;

void SceneManager::SetScene(std::unique_ptr<Scene> scene)
{
    if (currentScene) {
        currentScene->OnExit();
    }
    // unique_ptr's move assignment stores the new pointer before it deletes the old one, so the
    // old scene's destructor already sees the new scene as current.
    currentScene = std::move(scene);
    if (currentScene) {
        currentScene->OnEnter();
    }
}

void SceneManager::Update(float dt)
{
    if (currentScene) {
        currentScene->Update(dt);
    }
}

void SceneManager::Render(Renderer& renderer, TextRenderer& textRenderer)
{
    if (currentScene) {
        currentScene->Render(renderer, textRenderer);
    }
}

void SceneManager::ClearScene()
{
    SetScene(nullptr);
}

Scene* SceneManager::GetCurrentScene()
{
    return currentScene.get();
}
