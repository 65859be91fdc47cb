// SceneManager: switching the active scene and forwarding the frame to it. A switch asked for by
// the scene that is running waits until that scene's hook has returned.
#include "pinewhistle/systems/SceneManager.h"

#include <utility>

namespace pinewhistle {

std::unique_ptr<Scene> SceneManager::currentScene;
bool SceneManager::insideHook = false;
bool SceneManager::switchPending = false;
std::unique_ptr<Scene> SceneManager::pendingScene;

template <typename Hook> void SceneManager::RunHook(Hook&& hook)
{
    if (insideHook) {
        hook();
        return;
    }
    insideHook = true;
    hook();
    // A scene entered here may ask for the next switch from its own OnEnter: one after another.
    while (switchPending) {
        switchPending = false;
        Switch(std::exchange(pendingScene, nullptr));
    }
    insideHook = false;
}

void SceneManager::Switch(std::unique_ptr<Scene> scene)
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

void SceneManager::SetScene(std::unique_ptr<Scene> scene)
{
    if (insideHook) {
        pendingScene = std::move(scene);
        switchPending = true;
        return;
    }
    RunHook([&scene] { Switch(std::move(scene)); });
}

void SceneManager::Update(float dt)
{
    if (currentScene) {
        RunHook([dt] { currentScene->Update(dt); });
    }
}

void SceneManager::Render(Renderer& renderer, TextRenderer& textRenderer)
{
    if (currentScene) {
        RunHook([&renderer, &textRenderer] { currentScene->Render(renderer, textRenderer); });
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

} // namespace pinewhistle
