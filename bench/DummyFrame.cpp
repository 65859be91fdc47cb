// DummyFrame: the frame loop's steps, one frame per call, over the engine's real objects.
#include "DummyFrame.h"

#include "pinewhistle/scenes/GameScene.h"
#include "pinewhistle/systems/FpsOverlay.h"
#include "pinewhistle/systems/Input.h"
#include "pinewhistle/systems/SceneManager.h"

#include <iostream>
#include <memory>
#include <sstream>

using namespace pinewhistle;

namespace {

// The overlay figure of the benchmark workloads.
constexpr int kShownFps = 144;

} // namespace

bool DummyFrame::Open(const char* robotoPath)
{
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "dummy");
    if (!SDL_Init(SDL_INIT_VIDEO) || !window.Create("Pinewhistle", 800, 600) ||
        !renderer.Init(window.GetSDLWindow())) {
        std::cerr << "dummy frame: " << SDL_GetError() << "\n";
        return false;
    }
    // The registry reports the working directory on success; the benchmark's output is a table.
    std::ostringstream discarded;
    std::streambuf* const standardOutput = std::cout.rdbuf(discarded.rdbuf());
    const bool loaded = fontManager.LoadFont("Roboto", robotoPath);
    std::cout.rdbuf(standardOutput);
    if (!loaded) {
        std::cerr << "dummy frame: cannot load " << robotoPath << "\n";
        return false;
    }
    textRenderer = TextRenderer(renderer.GetSDLRenderer(), &fontManager);
    SceneManager::SetScene(std::unique_ptr<Scene>(std::make_unique<GameScene>()));
    return true;
}

void DummyFrame::Close()
{
    SceneManager::ClearScene();
    renderer.Destroy();
    window.Destroy();
    SDL_Quit();
}

void DummyFrame::Begin()
{
    engine.UpdateTiming();
    if (FpsOverlay::SwitchHeld()) {
        showFps = !showFps;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Input::HandleEvent(event);
    }
    renderer.Clear();
    SceneManager::Update(engine.GetDeltaTime());
}

void DummyFrame::Run()
{
    Begin();
    SceneManager::Render(renderer, textRenderer);
    if (showFps) {
        FpsOverlay::Draw(kShownFps, renderer, textRenderer);
    }
    renderer.Present();
}

void DummyFrame::RunWithoutText()
{
    Begin();
    renderer.Present();
}

TextRenderer& DummyFrame::Text()
{
    return textRenderer;
}

SDL_Renderer* DummyFrame::SdlRenderer() const
{
    return renderer.GetSDLRenderer();
}

const stbtt_fontinfo& DummyFrame::Roboto() const
{
    return *fontManager.GetFont("Roboto");
}
