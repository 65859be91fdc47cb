// The engine's frame assembled from its own pieces on SDL's dummy video driver: a window, the
// Renderer on its software renderer, the font registry with "Roboto", the TextRenderer and a
// GameScene in the SceneManager. Runs one frame as the frame loop does, without its sleep.
#pragma once

#include "Engine.h"
#include "Renderer.h"
#include "Window.h"
#include "systems/FontManager.h"
#include "systems/TextRenderer.h"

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

    TextRenderer& Text();
    SDL_Renderer* SdlRenderer() const;
    const stbtt_fontinfo& Roboto() const;

private:
    void Begin();

    Engine engine;
    Window window;
    Renderer renderer;
    FontManager fontManager;
    TextRenderer textRenderer{nullptr, nullptr};
    bool showFps = true;
};
