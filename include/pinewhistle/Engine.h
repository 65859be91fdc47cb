/// @class pinewhistle::Engine
/// The engine shell: start-up, the frame loop with its timing, the frames-per-second overlay and
/// shutdown, and the process-wide services (window, renderer, font registry, text renderer) that
/// the subsystems and a game share.
#pragma once

#include <SDL3/SDL_stdinc.h>

/// Everything the engine declares.
namespace pinewhistle {

class FontManager;
class Renderer;
class TextRenderer;
class Window;

class Engine {
public:
    /// Runs the start-up steps in order; the first failure writes its line to standard error
    /// and answers false, releasing nothing made so far.
    [[nodiscard]] bool Init();
    /// Switches the overlay on, then runs one frame after another until SDL's quit event has
    /// been taken.
    ///
    /// In the browser (Emscripten) the page must return to the browser between frames, so Run
    /// hands the loop over instead: each frame is UpdateAndDraw followed by a 15 ms timer. Run
    /// then does not return: it leaves main at once with main's locals kept alive, so the code
    /// after the call never runs, and the frame that takes the quit event calls Shutdown.
    void Run();
    /// One frame: UpdateAndDraw, then the 15 ms sleep. A frame loop of the game's own calls it;
    /// the frame that takes the quit event clears isRunning.
    void RunFrame();
    /// A frame without its sleep: timing, the overlay switch, the event pump, clear, the active
    /// scene's update and render, the overlay, present. For a host that paces frames itself (a
    /// browser's frame callback, a benchmark).
    void UpdateAndDraw();

    /// The sleep that ends every frame.
    static constexpr Uint32 kFrameDelayMs = 15;
    /// Destroys the window and quits SDL; the renderer and the active scene are left alone.
    void Shutdown();

    /// The timing step of a frame, at SDL's current tick count.
    void UpdateTiming();
    /// The same arithmetic at a given tick count in milliseconds.
    void UpdateTiming(Uint64 now);
    /// Seconds since the timing step before; the first step counts from tick 0.
    float GetDeltaTime() const;
    /// Frames per second of the last closed half-second window; 0 until one has closed.
    int GetFps() const;

    /// Draws the frames-per-second figure at the top-left corner.
    void RenderFps();

    /// The process-wide services. The renderer and the text renderer are usable once Init has
    /// succeeded; the font registry always (fonts registered before Init stay registered). The
    /// window is null before Init. None of them is owned by the caller.
    ///@{
    static Window* GetWindow();
    static Renderer& GetRenderer();
    static FontManager& GetFontManager();
    static TextRenderer& GetTextRenderer();
    ///@}

    /// True from static initialisation; cleared once by the frame loop on SDL's quit event.
    static bool isRunning;

private:
    Uint64 lastTicks = 0;
    float deltaTime = 0.0f;
    int fps = 0;
    float fpsTimer = 0.0f;
    int frameCount = 0;
    // The overlay switch: kept across frames so that each frame can run on its own.
    bool showFps = true;

    void PumpEvents();
    void LimitWindowToTextureSize();
};

} // namespace pinewhistle
