// The engine itself on SDL's dummy video driver: Engine::Init as the program runs it (from a
// working directory holding Assets/fonts/Roboto-Bold.ttf), then the real frame without its sleep.
#pragma once

#include "pinewhistle/Engine.h"
#include "pinewhistle/systems/text/TextRenderer.h"

class DummyFrame {
public:
    // Starts the engine on the dummy driver from the folder that holds Assets/; false after a
    // line on stderr.
    [[nodiscard]] bool Open(const char* assetsRoot);
    // Tears down the scene, the renderer, the window and SDL.
    void Close();

    // Engine::UpdateAndDraw with the game scene and the overlay: a whole frame but its sleep.
    void Run();
    // The same frame without its two texts: an empty scene, the overlay switched off.
    void RunWithoutText();

    pinewhistle::TextRenderer& Text();
    SDL_Renderer* SdlRenderer() const;
    const stbtt_fontinfo& Roboto() const;

private:
    void ShowText(bool show);

    pinewhistle::Engine engine;
    bool textShown = true;
};
