// PlatformerGame: the settings, and the first scene made from the level map.
#include "PlatformerGame.h"

#include "PlatformerScene.h"

#include <pinewhistle/Engine.h>
#include <pinewhistle/tiles/TileMapManager.h>

#include <memory>
#include <utility>

namespace pw = pinewhistle;

namespace {

constexpr SDL_Color kSky{132, 196, 236, 255};

pw::FirstScene Start(const std::string& assets)
{
    // The registry needs the engine's images, so this runs as the first scene's factory rather
    // than while the settings are built. On success the scene takes it over; on refusal it is
    // destroyed here.
    auto maps = std::make_unique<pw::TileMapManager>(pw::Engine::GetImages());
    const std::string path = assets + "/maps/level.tmj";
    if (!maps->Load("level", path)) {
        return pw::FirstScene::Refuse("the level " + path + " could not be loaded");
    }
    return std::make_unique<PlatformerScene>(std::move(maps));
}

} // namespace

pw::EngineSettings PlatformerSettings(const PlatformerOptions& options)
{
    pw::EngineSettings settings;
    settings.window = {.title = "Pinewhistle platformer", .width = 960, .height = 540};
    settings.fonts = {{"Roboto", options.assets + "/fonts/Roboto-Bold.ttf"}};
    settings.assetRoot = pw::AssetRoot::ProgramFolder;
    // The 960 x 540 window is exactly three times the 320 x 180 view, so at that size a logical
    // pixel covers 3 x 3.
    settings.presentation = {.width = static_cast<int>(PlatformerScene::kView.x),
                             .height = static_cast<int>(PlatformerScene::kView.y),
                             .mode = SDL_LOGICAL_PRESENTATION_LETTERBOX};
    settings.frame.fixedStep = 0.01f;
    settings.frame.clearColor = kSky;
    settings.input.textInput = false;
    // The folder name is copied because the lambda is called after this function has returned,
    // when the caller's options need not exist any more.
    settings.firstScene = [assets = options.assets] { return Start(assets); };
    return settings;
}
