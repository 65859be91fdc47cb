/// @class pinewhistle::SceneManager
/// Holds the one active scene, class-wide, and is the engine's only path to it.
#pragma once

#include "pinewhistle/scenes/Scene.h"

#include <memory>

namespace pinewhistle {

class SceneManager {
public:
    /// Exits and destroys the active scene, then enters the new one; null just clears. Called
    /// from outside the scenes, the switch is done before SetScene returns. Called from within a
    /// scene's own hooks (OnEnter, OnExit, Update, Render, its destructor), the request is kept
    /// and carried out as soon as the running hook has returned; until then GetCurrentScene
    /// still answers the scene that is running, and a later request replaces an earlier one. A hook
    /// that throws drops the switch it asked for; the exception reaches the caller and the
    /// manager takes the next call as usual.
    static void SetScene(std::unique_ptr<Scene> scene);
    /// Updates the active scene, if there is one.
    static void Update(float dt);
    /// Renders the active scene, if there is one.
    static void Render(Renderer& renderer, TextRenderer& textRenderer);
    /// SetScene(nullptr).
    static void ClearScene();
    /// Hands one event to the active scene's OnEvent, if there is one.
    static void HandleEvent(const SDL_Event& event);
    /// Hands a change of the window to the active scene's OnWindowEvent, if there is one.
    static void HandleWindowEvent(const WindowEvent& event);
    /// Not owning; valid until the next switch is carried out. Null inside the destructor of the
    /// scene that is destroyed at process exit.
    static Scene* GetCurrentScene();

private:
    // Runs a call into scene code; switches requested meanwhile are carried out after it.
    template <typename Hook> static void RunHook(Hook&& hook);
    static void Switch(std::unique_ptr<Scene> scene);
    static void DropPendingSwitches();

    // Destroys the scene still active when the process ends, once, without OnExit.
    struct ExitRelease {
        ExitRelease() = default;
        ExitRelease(const ExitRelease&) = delete;
        ExitRelease& operator=(const ExitRelease&) = delete;
        ~ExitRelease();
    };

    static std::unique_ptr<Scene> currentScene;
    // A scene's code is running: a switch now would destroy it under its own feet.
    static bool insideHook;
    static bool switchPending;
    static std::unique_ptr<Scene> pendingScene;
    static ExitRelease exitRelease;
};

} // namespace pinewhistle
