// DummyFrame: the engine's own program's start-up and frame, one frame per call.
#include "DummyFrame.h"

#include "GameScene.h"
#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/scenes/SceneManager.h"
#include "pinewhistle/text/FontManager.h"
#include "pinewhistle/text/TextTexture.h"
#include "text/FontRecord.h"

#include <SDL3/SDL.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <system_error>

using namespace pinewhistle;
using program::GameScene;

namespace {

// Nothing to update, nothing to draw.
class EmptyScene : public Scene {
public:
    void Update(float /*dt*/) override {}
    void Render(Renderer& /*renderer*/, TextRenderer& /*textRenderer*/) override {}
};

// The game scene with a text-heavy interface over it: every label rasterised, drawn and
// destroyed each frame, as a game draws text that changes.
class LabelScene : public GameScene {
public:
    void Render(Renderer& renderer, TextRenderer& textRenderer) override
    {
        GameScene::Render(renderer, textRenderer);
        int y = kFirstLabelY;
        for (const Label& label : DummyFrame::Labels()) {
            const TextTexture texture(textRenderer, "Roboto", Latin1(label.text), label.size,
                                      {255, 255, 255, 255});
            texture.Draw(renderer, 0, y);
            y += texture.GetHeight() / 2;
        }
    }

private:
    static constexpr int kFirstLabelY = 50;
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

namespace {

// count different labels of length characters, cut from one pangram-rich line at different
// starts, sized evenly from smallest to largest pixels.
std::vector<Label> MakeLabels(int count, int length, int smallest, int largest)
{
    const std::string words =
        "Pack my box with five dozen liquor jugs. The quick brown fox jumps over the lazy "
        "dog. Sphinx of black quartz, judge my vow! How vexingly quick daft zebras jump; "
        "Waltz, bad nymph, for quick jigs vex. Sch\xF6ne Gr\xFC\xDF"
        "e aus K\xF6ln: 0123456789 + 42 % & (\xE9t\xE9) at 17:45, score 98,765. ";
    std::vector<Label> made;
    for (int i = 0; i < count; ++i) {
        std::string text;
        for (int at = 7 * i; static_cast<int>(text.size()) < length; ++at) {
            text.push_back(words[static_cast<std::size_t>(at) % words.size()]);
        }
        made.push_back({text, smallest + (largest - smallest) * i / (count - 1)});
    }
    return made;
}

} // namespace

const std::vector<Label>& DummyFrame::Labels()
{
    static const std::vector<Label> labels = MakeLabels(20, 120, 24, 48);
    return labels;
}

const std::vector<Label>& DummyFrame::ShortLabels()
{
    static const std::vector<Label> labels = MakeLabels(20, 40, 16, 24);
    return labels;
}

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

void DummyFrame::Show(Content content)
{
    if (content == shown) {
        return;
    }
    const bool overlayFlips = (content == Content::Nothing) != (shown == Content::Nothing);
    shown = content;
    switch (content) {
    case Content::Game:
        SceneManager::SetScene(std::make_unique<GameScene>());
        break;
    case Content::Labels:
        SceneManager::SetScene(std::make_unique<LabelScene>());
        break;
    case Content::Nothing:
        SceneManager::SetScene(std::make_unique<EmptyScene>());
        break;
    }
    if (overlayFlips) {
        // The overlay switch as a player works it: the three keys held for one frame flip it.
        PushKeys(SDL_EVENT_KEY_DOWN);
        engine.UpdateAndDraw();
        PushKeys(SDL_EVENT_KEY_UP);
        engine.UpdateAndDraw();
    }
}

void DummyFrame::Run()
{
    Show(Content::Game);
    engine.UpdateAndDraw();
}

void DummyFrame::RunWithLabels()
{
    Show(Content::Labels);
    engine.UpdateAndDraw();
}

void DummyFrame::RunWithoutText()
{
    Show(Content::Nothing);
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
    return *FontRecord::Find(Engine::GetFontManager(), "Roboto");
}
