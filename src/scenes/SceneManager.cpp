// SceneManager: switching the active scene and forwarding the frame to it. A switch asked for by
// the scene that is running waits until that scene's hook has returned.
#include "pinewhistle/scenes/SceneManager.h"

#include <utility>

namespace pinewhistle {

std::unique_ptr<Scene> SceneManager::currentScene;
bool SceneManager::insideHook = false;
bool SceneManager::switchPending = false;
std::unique_ptr<Scene> SceneManager::pendingScene;
// Defined after the scene pointers, so destroyed before them: the scene still active at exit is
// gone before the pointers that its destructor may reach are.
SceneManager::ExitRelease SceneManager::exitRelease;

namespace {

// Leaves the manager ready for the next call however the hook ended: a hook that throws must
// not leave every later switch queued behind a hook that is no longer running.
class HookScope {
public:
    explicit HookScope(bool& flag) : insideHook(flag) { insideHook = true; }
    ~HookScope() { insideHook = false; }
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;

private:
    bool& insideHook;
};

} // namespace

template <typename Hook> void SceneManager::RunHook(Hook&& hook)
{
    if (insideHook) {
        hook();
        return;
    }
    const HookScope scope(insideHook);
    try {
        hook();
    } catch (...) {
        // The hook that asked for a switch did not finish: its request goes with it.
        DropPendingSwitches();
        throw;
    }
    // A scene entered here may ask for the next switch from its own OnEnter: one after another.
    while (switchPending) {
        switchPending = false;
        Switch(std::exchange(pendingScene, nullptr));
    }
}

void SceneManager::DropPendingSwitches()
{
    // A dropped scene's destructor may ask for a switch of its own, which is dropped as well.
    while (switchPending) {
        switchPending = false;
        std::unique_ptr<Scene> dropped = std::exchange(pendingScene, nullptr);
    }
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

void SceneManager::HandleEvent(const SDL_Event& event)
{
    if (currentScene) {
        RunHook([&event] { currentScene->OnEvent(event); });
    }
}

void SceneManager::HandleWindowEvent(const WindowEvent& event)
{
    if (currentScene) {
        RunHook([&event] { currentScene->OnWindowEvent(event); });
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

SceneManager::ExitRelease::~ExitRelease()
{
    // The scene is taken out of currentScene before it is destroyed: a destructor that asks for
    // a switch then finds no active scene instead of destroying itself a second time. At exit no
    // scene is entered, so what it asks for is dropped.
    const HookScope scope(insideHook);
    std::unique_ptr<Scene> last(currentScene.release());
    last.reset();
    DropPendingSwitches();
}

} // namespace pinewhistle
