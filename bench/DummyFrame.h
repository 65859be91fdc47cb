// The engine itself on SDL's dummy video driver: Engine::Init as the program runs it (from a
// working directory holding Assets/fonts/Roboto-Bold.ttf), then the real frame without its sleep.
#pragma once

#include "pinewhistle/Engine.h"
#include "pinewhistle/text/TextRenderer.h"

#include <stb/stb_truetype.h>

#include <string>
#include <vector>

// One line of a text-heavy interface.
struct Label {
    std::string text;
    int size;
};

class DummyFrame {
public:
    // Twenty different 120-character labels at sizes from 24 to 48 px.
    static const std::vector<Label>& Labels();
    // Twenty different 40-character labels at sizes from 16 to 24 px: a game's interface.
    static const std::vector<Label>& ShortLabels();

    // Starts the engine on the dummy driver from the folder that holds Assets/; false after a
    // line on stderr.
    [[nodiscard]] bool Open(const char* assetsRoot);
    // Tears down the scene, the renderer, the window and SDL.
    void Close();

    // Engine::UpdateAndDraw with the game scene and the overlay: a whole frame but its sleep.
    void Run();
    // The same frame with the twenty labels drawn through RenderText after the scene's own.
    void RunWithLabels();
    // The same frame without its two texts: an empty scene, the overlay switched off.
    void RunWithoutText();

    pinewhistle::TextRenderer& Text();
    // The engine the frames run on.
    pinewhistle::Engine& GetEngine() { return engine; }
    SDL_Renderer* SdlRenderer() const;
    const stbtt_fontinfo& Roboto() const;

private:
    enum class Content { Game, Labels, Nothing };
    void Show(Content content);

    pinewhistle::Engine engine;
    Content shown = Content::Game;
};
