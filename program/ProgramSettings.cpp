// The program's settings, and the engine's Init() that starts the program with them.
#include "ProgramSettings.h"

#include "GameScene.h"

#include <pinewhistle/Engine.h>

#include <memory>

namespace program {

pinewhistle::EngineSettings ProgramSettings()
{
    // Every value the program's behaviour rests on is said here, whatever the library's
    // defaults for games become.
    pinewhistle::EngineSettings settings;
    settings.window.title = "Pinewhistle";
    settings.window.width = 800;
    settings.window.height = 600;
    settings.window.resizable = true;
    settings.fonts = {{"Roboto", "Assets/fonts/Roboto-Bold.ttf"}};
    // The stated lines of the font registry and of start-up, German line included.
    settings.programLines = true;
    settings.assetRoot = pinewhistle::AssetRoot::WorkingDirectory;
    settings.firstScene = [] { return std::make_unique<GameScene>(); };
    settings.overlay = {.visible = true, .font = "Roboto", .size = 24, .x = 0, .y = 0};
    settings.frame.pacing = pinewhistle::FramePacing::FixedDelay;
    settings.frame.delayMs = pinewhistle::Engine::kFrameDelayMs;
    settings.frame.fixedStep.reset();
    settings.frame.clearInputEdges = false;
    settings.frame.clearColor = {0, 0, 0, 255};
    settings.input = {.gamepads = false, .textInput = false};
    // Every key reaches the program's input tables: no key opens the debug UI.
    settings.debugUi = {.key = SDL_SCANCODE_UNKNOWN, .shown = false, .inspector = true};
    return settings;
}

} // namespace program

bool pinewhistle::Engine::Init()
{
    return Init(program::ProgramSettings());
}
