// sound: a blip played on Space, panned by where the mouse is, and music looped from the start.
#include <pinewhistle/Engine.h>
#include <pinewhistle/audio/Audio.h>
#include <pinewhistle/input/Input.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/text/TextRenderer.h>

#include <memory>

namespace pw = pinewhistle;

class SoundScene : public pw::Scene {
public:
    void OnEnter() override
    {
        // WAV or Ogg Vorbis, decoded once; the path follows the settings' asset root. A sound
        // refused (no audio device, a damaged file) has said why in SDL's log: the game goes on.
        blipLoaded = pw::Audio::Load("blip", "Assets/sounds/switch.wav");
        // Music is decoded as it plays: looped without a gap, faded in over two seconds.
        musicPlaying = pw::Audio::PlayMusic("Assets/sounds/music.ogg", true, 2.0f);
    }

    void OnExit() override { pw::Audio::StopMusic(1.0f); }

    void Update(float /*dt*/) override
    {
        if (pw::Input::IsKeyPressed(SDL_SCANCODE_SPACE)) {
            const float pan = pw::Input::GetMousePosition().x / 400.0f - 1.0f; // -1 left, 1 right
            pw::Audio::Play("blip", {.gain = 0.8f, .pan = pan, .pitch = 1.2f});
        }
    }

    void Render(pw::Renderer& /*renderer*/, pw::TextRenderer& text) override
    {
        text.DrawText("Roboto", blipLoaded ? "Space plays a blip; the mouse pans it" : "No blip",
                      28, {255, 255, 255, 255}, 40, 40);
        text.DrawText("Roboto", musicPlaying ? "Music playing" : "No music", 28,
                      {255, 255, 255, 255}, 40, 80);
    }

private:
    bool blipLoaded = false;
    bool musicPlaying = false;
};

int main()
{
    pw::EngineSettings settings;
    settings.window.title = "Pinewhistle sound";
    settings.fonts = {{"Roboto", "Assets/fonts/Roboto-Bold.ttf"}};
    settings.assetRoot = pw::AssetRoot::ProgramFolder;
    settings.firstScene = [] { return std::make_unique<SoundScene>(); };
    pw::Engine engine;
    if (!engine.Init(settings)) {
        return 1;
    }
    engine.Run();
    engine.Shutdown();
    return 0;
}
