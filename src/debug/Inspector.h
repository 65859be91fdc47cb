// Inspector: the debug UI's own window, which every game gets: the frame's time and its phases
// as a graph over the last seconds with pause, one frame's step and the time scale; the scene
// and the game objects with their transforms (editable while paused) and components; what the
// atlases hold, their pages drawn as pictures; the voices and the music with their gains; the
// gamepads and their inputs; the last lines of the diagnostics sink.
#pragma once

#include "debug/PhaseHistory.h"
#include "pinewhistle/timing/FramePhases.h"

namespace pinewhistle {

class Engine;

class Inspector {
public:
    // The title of its window.
    static constexpr const char* kTitle = "Inspector";

    // Keeps a frame's phases for the graph.
    void Record(const FramePhases& phases) { history.Add(phases); }
    // Draws the window inside ImGui's frame.
    void Draw(Engine& engine);

private:
    void DrawFrame(Engine& engine);
    void DrawGraph();
    static void DrawTimeControl(Engine& engine);
    static void DrawScene(bool paused);
    static void DrawAtlases(Engine& engine);
    static void DrawSound();
    static void DrawGamepads();
    static void DrawDiagnostics();

    PhaseHistory history;
};

} // namespace pinewhistle
