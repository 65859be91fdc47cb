// scenes: two scenes, each showing its name; Space switches from one to the other with a blip,
// and the second plays music while it runs. The switch is asked for inside the running scene's
// Update, and the engine carries it out once Update returns.
#include <pinewhistle/Engine.h>
#include <pinewhistle/Renderer.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/systems/Input.h>
#include <pinewhistle/systems/SceneManager.h>
#include <pinewhistle/systems/audio/Audio.h>
#include <pinewhistle/systems/text/TextRenderer.h>

#include <iostream>
#include <memory>
#include <string>
#include <utility>

namespace pw = pinewhistle;

namespace {

class NamedScene : public pw::Scene {
public:
    NamedScene(std::string sceneName, SDL_Color sceneColor, int sceneIndex)
        : name(std::move(sceneName)), color(sceneColor), index(sceneIndex)
    {}
    ~NamedScene() override
    {
        if (playsMusic) {
            pw::Audio::StopMusic(0.5f);
        }
    }

    void Update(float /*dt*/) override
    {
        // A press, not a held key: the scene entered with Space still down must not switch back.
        const bool spaceDown = pw::Input::IsKeyDown(SDL_SCANCODE_SPACE);
        if (spaceDown && !spaceWasDown) {
            pw::Audio::Play("switch");
            pw::SceneManager::SetScene(Make(1 - index));
        }
        // Started by the scene's first frame rather than its constructor, after the scene it
        // replaces has faded its own out. Without a device it stays silent.
        if (index == 1 && !musicAsked) {
            musicAsked = true;
            playsMusic = pw::Audio::PlayMusic("Assets/sounds/music.ogg", true, 1.0f);
        }
        spaceWasDown = spaceDown;
    }

    void Render(pw::Renderer& renderer, pw::TextRenderer& textRenderer) override
    {
        renderer.DrawRect(200, 200, 400, 200, color);
        int width = 0;
        int height = 0;
        if (textRenderer.MeasureText("Roboto", name, 48, &width, &height)) {
            textRenderer.DrawText("Roboto", name, 48, {255, 255, 255, 255}, 400 - width / 2,
                                  300 - height / 2);
        }
    }

    static std::unique_ptr<pw::Scene> Make(int index)
    {
        if (index == 0) {
            return std::make_unique<NamedScene>("Scene One", SDL_Color{40, 90, 200, 255}, 0);
        }
        return std::make_unique<NamedScene>("Scene Two", SDL_Color{200, 60, 40, 255}, 1);
    }

private:
    std::string name;
    SDL_Color color;
    int index;
    bool spaceWasDown = pw::Input::IsKeyDown(SDL_SCANCODE_SPACE);
    bool musicAsked = false;
    bool playsMusic = false;
};

} // namespace

int main()
{
    pw::Engine engine;
    if (!engine.Init()) {
        std::cerr << "Engine failed to initialize. SDL Error: " << SDL_GetError() << "\n";
        return 1;
    }
    // Sound is a bonus: where it cannot be had, SDL's log says why and the game runs on silent.
    static_cast<void>(pw::Audio::LoadSound("switch", "Assets/sounds/switch.wav"));
    pw::SceneManager::SetScene(NamedScene::Make(0));
    engine.Run();
    engine.Shutdown();
    return 0;
}
