// settings: a game drawn at 320 x 180 logical pixels, letterboxed in a window that may be
// resized, updated in fixed steps of 1/120 s at a paced 60 frames a second, with the
// frames-per-second figure shown.
#include <pinewhistle/Engine.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/text/TextRenderer.h>

#include <cmath>
#include <memory>

namespace pw = pinewhistle;

class BallScene : public pw::Scene {
public:
    void Update(float dt) override { seconds += dt; } // dt is the fixed step, every time

    void Render(pw::Renderer& renderer, pw::TextRenderer& text) override
    {
        // In logical pixels: the scene sees a 320 x 180 screen whatever the window's size.
        const float x = 160.0f + 120.0f * std::sin(seconds);
        renderer.DrawCircle({x, 110}, 12, {255, 200, 0, 255});
        text.DrawText("Roboto", "320 x 180", 16, {255, 255, 255, 255}, 8, 150);
    }

private:
    float seconds = 0.0f;
};

int main()
{
    pw::EngineSettings settings;
    settings.window = {.title = "Pinewhistle settings", .width = 800, .height = 600};
    settings.fonts = {{"Roboto", "Assets/fonts/Roboto-Bold.ttf"}};
    settings.assetRoot = pw::AssetRoot::ProgramFolder;
    settings.presentation = {.width = 320, .height = 180}; // letterboxed by default
    settings.frame.pacing = pw::FramePacing::TargetRate;
    settings.frame.targetFps = 60;
    settings.frame.fixedStep = 1.0f / 120.0f;
    settings.frame.clearColor = {30, 40, 90, 255};
    settings.overlay = {.visible = true, .font = "Roboto", .size = 12, .x = 8, .y = 8};
    settings.firstScene = [] { return std::make_unique<BallScene>(); };
    pw::Engine engine;
    if (!engine.Init(settings)) { // settings it cannot honour are refused, with a line
        return 1;
    }
    engine.Run();
    engine.Shutdown();
    return 0;
}
