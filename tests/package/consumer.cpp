// A game outside the engine's tree: starts the engine, registers a second font, draws a label
// of its own from a scene of its own both ways (as a texture and from the glyph atlas), runs a
// few frames and reports what it saw. It also compiles its own stb_truetype, which must link and
// work beside the engine's.
#include <pinewhistle/Engine.h>
#include <pinewhistle/EngineSettings.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/scenes/SceneManager.h>
#include <pinewhistle/text/FontManager.h>
#include <pinewhistle/text/TextRenderer.h>
#include <pinewhistle/text/TextTexture.h>

#include <iostream>
#include <memory>

bool OwnStbTrueTypeDraws(const char* path);

namespace {

int labelsDrawn = 0;
int atlasLabelsDrawn = 0;

class LabelScene : public pinewhistle::Scene {
public:
    void Update(float /*dt*/) override {}
    void Render(pinewhistle::Renderer& renderer, pinewhistle::TextRenderer& textRenderer) override
    {
        const pinewhistle::TextTexture label(textRenderer, "Second", "consumer", 32,
                                             {255, 255, 255, 255});
        label.Draw(renderer, 10, 100);
        labelsDrawn += label ? 1 : 0;
        atlasLabelsDrawn +=
            textRenderer.DrawText("Second", "consumer", 32, {255, 255, 255, 255}, 10, 150) ? 1 : 0;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: consumer <second font>\n";
        return 2;
    }
    pinewhistle::EngineSettings settings;
    settings.fonts = {{"Roboto", "Assets/fonts/Roboto-Bold.ttf"}};
    settings.overlay.visible = true;
    pinewhistle::Engine engine;
    if (!engine.Init(settings)) {
        std::cerr << "Engine failed to initialize. SDL Error: " << SDL_GetError() << "\n";
        return 1;
    }
    if (!pinewhistle::Engine::GetFontManager().LoadFont("Second", argv[1])) {
        return 1;
    }
    pinewhistle::SceneManager::SetScene(std::make_unique<LabelScene>());
    constexpr int kFrames = 5;
    for (int frame = 0; frame < kFrames; ++frame) {
        engine.RunFrame();
    }
    engine.Shutdown();
    if (!OwnStbTrueTypeDraws(argv[1])) {
        std::cerr << "consumer: its own stb_truetype did not draw\n";
        return 1;
    }
    std::cout << "consumer: " << kFrames << " frames, " << labelsDrawn << " labels drawn, "
              << atlasLabelsDrawn << " from the atlas\n";
    return 0;
}
