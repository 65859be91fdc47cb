// SplitGame: the settings of a game two players share one window in, each with a gamepad or
// their half of the keyboard.
#include "SplitGame.h"

#include "SplitScene.h"

#include <pinewhistle/Engine.h>
#include <pinewhistle/graphics/images/ImageManager.h>

#include <memory>

namespace pw = pinewhistle;

// Gathers the start-up settings, taking the window and the logical size from the same scene
// constant so that the scene's view rectangles fit both. The scene itself is made later, by a
// callback that first loads the sprite sheet.
pw::EngineSettings SplitSettings(const SplitOptions& options)
{
    pw::EngineSettings settings;
    settings.window = {.title = "Pinewhistle split screen",
                       .width = SplitScene::kWindow.x,
                       .height = SplitScene::kWindow.y};
    settings.fonts = {{"Roboto", options.assets + "/fonts/Roboto-Bold.ttf"}};
    settings.assetRoot = pw::AssetRoot::ProgramFolder;
    settings.presentation = {.width = SplitScene::kWindow.x,
                             .height = SplitScene::kWindow.y,
                             .mode = SDL_LOGICAL_PRESENTATION_LETTERBOX};
    settings.frame.fixedStep = 0.01f;
    settings.frame.clearColor = SplitScene::kDivider;
    settings.input.textInput = false;
    // The folder is copied into the lambda, so the callback doesn't depend on options still
    // existing when it runs.
    settings.firstScene = [assets = options.assets]() -> pw::FirstScene {
        pw::ImageManager& images = pw::Engine::GetImages();
        const std::string sheet = assets + "/images/flyers.png";
        // The sheet must be loaded under this name before Get asks for it; a failure ends in a
        // refusal that names the path.
        if (!images.Load("flyers", sheet)) {
            return pw::FirstScene::Refuse("the sprite sheet " + sheet + " could not be loaded");
        }
        return std::make_unique<SplitScene>(images.Get("flyers"));
    };
    return settings;
}
