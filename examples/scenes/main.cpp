// scenes: two scenes, each showing its name; Space switches from one to the other with a blip,
// and the second plays music while it runs. The switch is asked for inside the running scene's
// Update, and the engine carries it out once Update returns. A key press counts in the frame it
// was made in alone, as for every game. Below the panel, UTF-8 text: a
// line whose snowman Roboto lacks and DejaVu Sans gives, a paragraph wrapped and centred, kept as
// a block that is laid out once, and a name entry: Enter starts typing, Backspace deletes the
// last character, Enter confirms and writes the name to standard output.
#include <pinewhistle/Engine.h>
#include <pinewhistle/audio/Audio.h>
#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/input/Input.h>
#include <pinewhistle/input/TextInput.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/scenes/SceneManager.h>
#include <pinewhistle/text/FontManager.h>
#include <pinewhistle/text/TextBlock.h>
#include <pinewhistle/text/TextRenderer.h>

#include <iostream>
#include <memory>
#include <string>
#include <utility>

namespace pw = pinewhistle;

namespace {

// The player's name, typed while the entry is open; it outlives the scenes that show it.
class NameEntry {
public:
    bool Editing() const { return editing; }

    void Update()
    {
        const bool enter = pw::Input::IsKeyPressed(SDL_SCANCODE_RETURN);
        const bool backspace = pw::Input::IsKeyPressed(SDL_SCANCODE_BACKSPACE);
        if (!editing) {
            if (enter) {
                editing = pw::TextInput::Start();
            }
            return;
        }
        name += pw::TextInput::GetText();
        if (backspace) {
            pw::TextInput::EraseLastCharacter(name);
        }
        if (enter) {
            pw::TextInput::Stop();
            editing = false;
            std::cout << "Name: " << name << "\n";
        }
    }

    void Render(pw::TextRenderer& textRenderer) const
    {
        // What an input method is still composing is shown after the name, before the cursor.
        const std::string typing = name + pw::TextInput::GetComposition();
        const std::string line = editing        ? "Name: " + typing + "_"
                                 : name.empty() ? "Enter: type your name"
                                                : "Name: " + name;
        textRenderer.DrawText("Roboto", line, 24, {255, 255, 255, 255}, 200, 540);
    }

private:
    std::string name;
    bool editing = false;
};

NameEntry nameEntry;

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
        nameEntry.Update();
        // A press, not a held key: the scene entered with Space still down must not switch back.
        // While a name is typed, Space is a letter of it.
        if (pw::Input::IsKeyPressed(SDL_SCANCODE_SPACE) && !nameEntry.Editing()) {
            pw::Audio::Play(switchSound);
            pw::SceneManager::SetScene(Make(1 - index));
        }
        // Started by the scene's first frame rather than its constructor, after the scene it
        // replaces has faded its own out. Without a device it stays silent.
        if (index == 1 && !musicAsked) {
            musicAsked = true;
            playsMusic = pw::Audio::PlayMusic("Assets/sounds/music.ogg", true, 1.0f);
        }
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
        textRenderer.DrawText("Roboto", "Ελληνικά · Привет · ☃", 24, {255, 255, 255, 255}, 200,
                              420);
        textRenderer.Draw(paragraph, 200, 460);
        nameEntry.Render(textRenderer);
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
    pw::TextBlock paragraph{"Roboto",
                            "Press Space for the other scene. This paragraph is wrapped at 400 "
                            "pixels and centred, naïve — 50 €.",
                            18,
                            {230, 230, 230, 255},
                            {400, pw::TextAlign::Center, true}};
    // Found once; it plays nothing where the sound could not be loaded.
    pw::SoundHandle switchSound = pw::Audio::Get("switch");
    bool musicAsked = false;
    bool playsMusic = false;
};

} // namespace

int main()
{
    pw::EngineSettings settings;
    settings.window.title = "Pinewhistle scenes";
    settings.window.width = 800;
    settings.window.height = 600;
    settings.fonts = {{"Roboto", "Assets/fonts/Roboto-Bold.ttf"}};
    // The fonts and sounds lie in Assets/ beside the program, wherever it is started from.
    settings.assetRoot = pw::AssetRoot::ProgramFolder;
    settings.firstScene = [] {
        // Sound is a bonus: where it cannot be had, SDL's log says why and the game runs on
        // silent. Loaded here, where the asset root is known, before a scene asks for it.
        static_cast<void>(pw::Audio::Load("switch", "Assets/sounds/switch.wav"));
        return NamedScene::Make(0);
    };
    settings.overlay.visible = true;
    // Text input is switched on only while the name is typed, so that an input method or an
    // on-screen keyboard takes no keys away from the game the rest of the time.
    settings.input.textInput = false;
    pw::Engine engine;
    if (!engine.Init(settings)) {
        std::cerr << "Engine failed to initialize. SDL Error: " << SDL_GetError() << "\n";
        return 1;
    }
    // Without it the snowman is Roboto's missing glyph; the rest still draws.
    if (pw::Engine::GetFontManager().Load("DejaVu", "Assets/fonts/DejaVuSans-Bold.ttf")) {
        pw::Engine::GetFontManager().SetFallbacks("Roboto", {"DejaVu"});
    }
    engine.Run();
    engine.Shutdown();
    return 0;
}
