/// @class pinewhistle::FirstScene
/// What a game's first-scene factory (EngineSettings::firstScene) answers: the scene to start
/// with, or the reason the game cannot start. The factory runs at the end of Engine::Init, once
/// the window, the renderer and the fonts exist, so it is where a game loads what needs them
/// (its pictures) and refuses when they are missing:
///
/// ```cpp
/// settings.firstScene = []() -> pw::FirstScene {
///     pw::ImageManager& images = pw::Engine::GetImages();
///     if (!images.Load("sheet", "Assets/images/sheet.png")) {
///         return pw::FirstScene::Refuse("the sprite sheet Assets/images/sheet.png is unusable");
///     }
///     return std::make_unique<PlayScene>(images.Get("sheet"));
/// };
/// ```
///
/// A factory that cannot fail returns its std::unique_ptr<Scene> (or of a scene type) directly.
#pragma once

#include "pinewhistle/scenes/Scene.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace pinewhistle {

class FirstScene {
public:
    /// Starts with made; null starts with no scene. Not explicit: a factory returns its scene.
    template <std::derived_from<Scene> S>
    FirstScene(std::unique_ptr<S> made) : scene(std::move(made))
    {}
    /// Starts with no scene.
    FirstScene(std::nullptr_t) {}

    /// Start-up fails: Engine::Init writes "First scene refused: " and reason (one line, without
    /// its end; an empty one is written as "no reason given") to standard error and answers
    /// false.
    static FirstScene Refuse(std::string reason);

    /// True when the factory refused.
    bool Refused() const { return refusal.has_value(); }
    /// Why it refused; empty when it did not.
    const std::string& GetReason() const;
    /// Takes the scene out (null when there is none or the factory refused).
    std::unique_ptr<Scene> TakeScene() { return std::move(scene); }

private:
    FirstScene() = default;

    std::unique_ptr<Scene> scene;
    std::optional<std::string> refusal;
};

} // namespace pinewhistle
