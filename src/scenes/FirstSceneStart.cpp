// EnterFirstScene: the game's factory and its scene's OnEnter, each guarded, and a scene left
// half-entered taken out again.
#include "scenes/FirstSceneStart.h"

#include "pinewhistle/scenes/SceneManager.h"

#include <SDL3/SDL_log.h>

#include <exception>
#include <memory>
#include <utility>

namespace pinewhistle {

namespace {

// Runs a game's code, which answers why start-up must fail or nothing; what it throws is such a
// reason too, and goes no further.
template <typename GameCode> std::optional<std::string> RunGameCode(GameCode&& code)
{
    try {
        return code();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an exception that is no std::exception";
    }
}

void LeaveHalfEnteredScene()
{
    // A scene whose OnEnter threw stays entered, as far as it got; it is exited as any other.
    // Should its OnExit throw as well, the first failure is still the one reported.
    try {
        SceneManager::ClearScene();
    } catch (...) {
        SDL_Log("The first scene's OnExit threw as well: it stays the active scene");
    }
}

} // namespace

std::optional<std::string> EnterFirstScene(const std::function<FirstScene()>& factory)
{
    std::unique_ptr<Scene> scene;
    std::optional<std::string> refusal =
        RunGameCode([&factory, &scene]() -> std::optional<std::string> {
            FirstScene first = factory();
            if (first.Refused()) {
                return first.GetReason().empty() ? "no reason given" : first.GetReason();
            }
            scene = first.TakeScene();
            return std::nullopt;
        });
    if (refusal) {
        return refusal;
    }
    std::optional<std::string> failed = RunGameCode([&scene]() -> std::optional<std::string> {
        SceneManager::SetScene(std::move(scene));
        return std::nullopt;
    });
    if (failed) {
        LeaveHalfEnteredScene();
    }
    return failed;
}

} // namespace pinewhistle
