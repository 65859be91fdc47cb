// text: a line drawn every frame, a wrapped and centred paragraph kept laid out, letters taken
// from a fallback font, and Latin-1 bytes asked for by name.
#include <pinewhistle/Engine.h>
#include <pinewhistle/scenes/Scene.h>
#include <pinewhistle/text/FontManager.h>
#include <pinewhistle/text/Latin1.h>
#include <pinewhistle/text/TextBlock.h>
#include <pinewhistle/text/TextRenderer.h>

#include <memory>
#include <string>

namespace pw = pinewhistle;

class TextScene : public pw::Scene {
public:
    TextScene()
        : paragraph("Roboto",
                    "A TextBlock keeps its text laid out: wrapped at 500 pixels and centred, "
                    "it is drawn again each frame without looking into the font.",
                    24, {200, 220, 255, 255}, {.wrapWidth = 500, .align = pw::TextAlign::Center})
    {}

    void Update(float dt) override { seconds += dt; }

    void Render(pw::Renderer& /*renderer*/, pw::TextRenderer& text) override
    {
        // Text that changes every frame: drawn from the glyph atlas.
        text.DrawText("Roboto", "Time: " + std::to_string(static_cast<int>(seconds)) + " s", 32,
                      {255, 255, 255, 255}, 40, 40);
        int width = 0;
        int height = 0;
        const char* title = "Zoë, Łukasz, Καλή τύχη, ☃";
        if (text.MeasureText("Roboto", title, 40, &width, &height)) {
            // Roboto has no snowman: it comes from the fallback, DejaVu Sans.
            text.DrawText("Roboto", title, 40, {255, 200, 0, 255}, (800 - width) / 2, 140);
        }
        text.Draw(paragraph, 150, 260);
        text.DrawText("Roboto", pw::Latin1("Latin-1 bytes: caf\xE9"), 24, {160, 255, 160, 255}, 40,
                      520);
    }

private:
    pw::TextBlock paragraph;
    float seconds = 0.0f;
};

int main()
{
    pw::EngineSettings settings;
    settings.window.title = "Pinewhistle text";
    settings.fonts = {{"Roboto", "Assets/fonts/Roboto-Bold.ttf"},
                      {"DejaVu", "Assets/fonts/DejaVuSans-Bold.ttf"}};
    settings.assetRoot = pw::AssetRoot::ProgramFolder;
    settings.firstScene = [] {
        pw::Engine::GetFontManager().SetFallbacks("Roboto", {"DejaVu"});
        return std::make_unique<TextScene>();
    };
    pw::Engine engine;
    if (!engine.Init(settings)) {
        return 1;
    }
    engine.Run();
    engine.Shutdown();
    return 0;
}
