// WorldGame: the settings, and the parallax layers' pictures: far mountains with snow on their
// peaks and near hills, each repeating every layer's width so that its copies meet unseen.
#include "WorldGame.h"

#include "Minimap.h"
#include "ParallaxLayer.h"
#include "WorldScene.h"

#include <pinewhistle/Engine.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/graphics/images/ImageManager.h>

#include <memory>
#include <utility>

namespace pw = pinewhistle;

namespace {

constexpr SDL_Color kSky{120, 175, 230, 255};
constexpr SDL_Color kMountain{116, 136, 172, 255};
constexpr SDL_Color kSnow{236, 242, 250, 255};
constexpr SDL_Color kHill{62, 120, 96, 255};
constexpr int kLayerWidth = 1200;
constexpr float kFarShare = 0.2f;
constexpr float kNearShare = 0.45f;

// Peaks stand half a gap in from either edge, their wide bases overlapping into one ridge. At 1200
// by 520 the centres run 100, 300 and on to 1100, and the bases lie at 460.
void PaintMountains(pw::Renderer& renderer, float width, float height)
{
    constexpr int kPeaks = 6;
    constexpr float kHalfBase = 230.0f;
    const float base = height - 60.0f;
    for (int peak = 0; peak < kPeaks; ++peak) {
        const float x = width * (static_cast<float>(peak) + 0.5f) / kPeaks;
        // Tops alternate between 130 and 218.4 at height 520. With an even number of peaks the
        // alternation carries on across the seam.
        const float top = height * (peak % 2 == 0 ? 0.25f : 0.42f);
        // Drawn a layer's width either side too, so that a peak cut at one edge goes on at the
        // other.
        for (const float copy : {x - width, x, x + width}) {
            renderer.DrawTriangle({copy - kHalfBase, base}, {copy, top}, {copy + kHalfBase, base},
                                  kMountain);
            // The same 0.22 scales the cap's depth and half-width, so its lower corners land on
            // the slopes: from a top of 130 it reaches down to 202.6 and 50.6 to either side.
            const float snowLine = top + (base - top) * 0.22f;
            const float snowHalf = kHalfBase * 0.22f;
            renderer.DrawTriangle({copy - snowHalf, snowLine}, {copy, top},
                                  {copy + snowHalf, snowLine}, kSnow);
        }
    }
    renderer.DrawRect(0, static_cast<int>(base), static_cast<int>(width),
                      static_cast<int>(height - base), kMountain);
}

// The first hill is centred on the left edge, so its copy one width on supplies the half cut off
// there at the right edge. At width 1200 the centres are 240 apart, so the 200 half-widths
// overlap.
void PaintHills(pw::Renderer& renderer, float width, float height)
{
    constexpr int kHills = 5;
    const float crest = height - 120.0f;
    for (int hill = 0; hill < kHills; ++hill) {
        const float x = width * static_cast<float>(hill) / kHills;
        const float rise = hill % 2 == 0 ? 150.0f : 100.0f;
        for (const float copy : {x - width, x, x + width}) {
            renderer.DrawEllipse({copy, crest}, 200.0f, rise, kHill);
        }
    }
    // In the hills' own colour, so the ellipses' lower halves merge into it and only their tops
    // stand out.
    renderer.DrawRect(0, static_cast<int>(crest), static_cast<int>(width),
                      static_cast<int>(height - crest), kHill);
}

pw::FirstScene Start(const std::string& assets)
{
    pw::ImageManager& images = pw::Engine::GetImages();
    const std::string sheet = assets + "/images/flyers.png";
    if (!images.Load("flyers", sheet)) {
        return pw::FirstScene::Refuse("the sprite sheet " + sheet + " could not be loaded");
    }
    pw::Renderer& renderer = pw::Engine::GetRenderer();
    ParallaxLayer far;
    ParallaxLayer near;
    Minimap minimap;
    // Stops at the first target that fails; only when all three are made are they moved into the
    // scene.
    if (!far.Create(renderer, kLayerWidth, 520, kFarShare, PaintMountains) ||
        !near.Create(renderer, kLayerWidth, 420, kNearShare, PaintHills) ||
        !minimap.Create(renderer)) {
        return pw::FirstScene::Refuse("the render targets of the background could not be made");
    }
    return std::make_unique<WorldScene>(images.Get("flyers"), std::move(far), std::move(near),
                                        std::move(minimap));
}

} // namespace

pw::EngineSettings WorldSettings(const WorldOptions& options)
{
    pw::EngineSettings settings;
    settings.window = {.title = "Pinewhistle world", .width = 800, .height = 600};
    settings.fonts = {{"Roboto", options.assets + "/fonts/Roboto-Bold.ttf"}};
    settings.assetRoot = pw::AssetRoot::ProgramFolder;
    settings.presentation = {.width = static_cast<int>(WorldScene::kView.x),
                             .height = static_cast<int>(WorldScene::kView.y),
                             .mode = SDL_LOGICAL_PRESENTATION_LETTERBOX};
    settings.frame.fixedStep = 0.01f;
    settings.frame.clearColor = kSky;
    settings.input.textInput = false;
    // Start uses the engine's renderer and images, so it is handed over to be called later, not
    // run here. The folder is captured by value, since options is a reference that may not outlive
    // this call.
    settings.firstScene = [assets = options.assets] { return Start(assets); };
    return settings;
}
