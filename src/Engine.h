// The engine shell: start-up, the frame loop with its timing, the frames-per-second overlay and
// shutdown. The process-wide services it drives are defined in Engine.cpp.
#pragma once

#include <SDL3/SDL.h>

class Engine {
public:
    // Runs the start-up steps in order; the first failure writes its line to standard error
    // and answers false, releasing nothing made so far.
    [[nodiscard]] bool Init();
    // One frame after another until SDL's quit event has been taken.
    void Run();
    // Destroys the window and quits SDL; the renderer and the active scene are left alone.
    void Shutdown();

    // The timing step of a frame, at SDL's current tick count.
    void UpdateTiming();
    // The same arithmetic at a given tick count in milliseconds.
    void UpdateTiming(Uint64 now);
    float GetDeltaTime() const;
    // Frames per second of the last closed half-second window; 0 until one has closed.
    int GetFps() const;

    // Draws the frames-per-second figure at the top-left corner.
    void RenderFps();

    // True from static initialisation; cleared once by the frame loop on SDL's quit event.
    static bool isRunning;

private:
    Uint64 lastTicks = 0;
    float deltaTime = 0.0f;
    int fps = 0;
    float fpsTimer = 0.0f;
    int frameCount = 0;
};
