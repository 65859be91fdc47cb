// Making and entering a game's first scene at the end of start-up, with whatever the game's code
// does there (a refusal, a throw) turned into the reason start-up fails.
#pragma once

#include "pinewhistle/scenes/FirstScene.h"

#include <functional>
#include <optional>
#include <string>

namespace pinewhistle {

/// Runs factory and makes its scene the active one. Answers nothing on success, else why not,
/// as one line without its end: the factory's reason ("no reason given" for an empty one), or
/// what the factory, the scene's constructor or its OnEnter threw (what() of a std::exception).
/// A scene whose OnEnter threw is exited and destroyed again; should its OnExit throw as well, it
/// stays active (one line in SDL's log says so). Nothing the game throws leaves it.
std::optional<std::string> EnterFirstScene(const std::function<FirstScene()>& factory);

} // namespace pinewhistle
