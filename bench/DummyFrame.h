// The engine's frame assembled from its own pieces on SDL's dummy video driver: a window, the
// Renderer on its software renderer, the font registry with "Roboto", the TextRenderer and a
// GameScene in the SceneManager. Runs one frame as the frame loop does, without its sleep.
#pragma once

#include "pinewhistle/Engine.h"
#include "pinewhistle/Renderer.h"
#include "pinewhistle/Window.h"
#include "pinewhistle/systems/text/FontManager.h"
#include "pinewhistle/systems/text/TextRenderer.h"

class DummyFrame {
public:
    // Starts SDL on the dummy driver and builds the pieces; false after a line on stderr.
    [[nodiscard]] bool Open(const char* robotoPath);
    // Tears down the scene, the renderer, the window and SDL.
    void Close();

    // Timing, overlay switch, event pump, clear, scene update and render, the overlay showing
    // the figure 144, present: the frame loop's steps in its order, without the 15 ms sleep.
    void Run();
    // The same frame without its two texts: no scene render, no overlay.
    void RunWithoutText();

    pinewhistle::TextRenderer& Text();
    SDL_Renderer* SdlRenderer() const;
    const stbtt_fontinfo& Roboto() const;

private:
    void Begin();

    pinewhistle::Engine engine;
    Window window;
    pinewhistle::Renderer renderer;
    pinewhistle::FontManager fontManager;
    pinewhistle::TextRenderer textRenderer{nullptr, nullptr};
    bool showFps = true;
};
