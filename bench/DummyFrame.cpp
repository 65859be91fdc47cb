// DummyFrame: the engine's own start-up and frame, one frame per call.
#include "DummyFrame.h"

#include "pinewhistle/Renderer.h"
#include "pinewhistle/scenes/GameScene.h"
#include "pinewhistle/systems/SceneManager.h"
#include "pinewhistle/systems/text/FontManager.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <system_error>

using namespace pinewhistle;

namespace {

// Nothing to update, nothing to draw.
class EmptyScene : public Scene {
public:
    void Update(float /*dt*/) override {}
    void Render(Renderer& /*renderer*/, TextRenderer& /*textRenderer*/) override {}
};

void PushKeys(SDL_EventType type)
{
    for (const SDL_Scancode key : {SDL_SCANCODE_LCTRL, SDL_SCANCODE_LALT, SDL_SCANCODE_B}) {
        SDL_Event event{};
        event.type = type;
        event.key.scancode = key;
        event.key.down = type == SDL_EVENT_KEY_DOWN;
        SDL_PushEvent(&event);
    }
}

} // namespace

bool DummyFrame::Open(const char* assetsRoot)
{
    std::error_code error;
    std::filesystem::current_path(assetsRoot, error);
    if (error) {
        std::cerr << "dummy frame: cannot enter " << assetsRoot << ": " << error.message() << "\n";
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "dummy");
    // The registry reports the working directory on success; the benchmark's output is a table.
    std::ostringstream discarded;
    std::streambuf* const standardOutput = std::cout.rdbuf(discarded.rdbuf());
    const bool started = engine.Init();
    std::cout.rdbuf(standardOutput);
    if (!started) {
        std::cerr << "dummy frame: the engine did not start: " << SDL_GetError() << "\n";
        return false;
    }
    return true;
}

void DummyFrame::Close()
{
    SceneManager::ClearScene();
    Engine::GetRenderer().Destroy();
    engine.Shutdown();
}

void DummyFrame::ShowText(bool show)
{
    if (show == textShown) {
        return;
    }
    textShown = show;
    if (show) {
        SceneManager::SetScene(std::make_unique<GameScene>());
    } else {
        SceneManager::SetScene(std::make_unique<EmptyScene>());
    }
    // The overlay switch as a player works it: the three keys held for one frame flip it.
    PushKeys(SDL_EVENT_KEY_DOWN);
    engine.UpdateAndDraw();
    PushKeys(SDL_EVENT_KEY_UP);
    engine.UpdateAndDraw();
}

void DummyFrame::Run()
{
    ShowText(true);
    engine.UpdateAndDraw();
}

void DummyFrame::RunWithoutText()
{
    ShowText(false);
    engine.UpdateAndDraw();
}

TextRenderer& DummyFrame::Text()
{
    return Engine::GetTextRenderer();
}

SDL_Renderer* DummyFrame::SdlRenderer() const
{
    return Engine::GetRenderer().GetSDLRenderer();
}

const stbtt_fontinfo& DummyFrame::Roboto() const
{
    return *Engine::GetFontManager().GetFont("Roboto");
}
