// ProbeScene: a scene that writes down, frame by frame, what the game saw of its input and its
// clock, and draws a white square at the pointer on dark blue, for the kit's tests.
#pragma once

#include <pinewhistle/EngineSettings.h>
#include <pinewhistle/scenes/Scene.h>

#include <string>
#include <vector>

class ProbeScene : public pinewhistle::Scene {
public:
    // One line per frame: its delta time and the input state at its end.
    static std::vector<std::string> frames;
    // The delta time of every Update, in seconds.
    static std::vector<float> updates;

    void Update(float dt) override;
    void Render(pinewhistle::Renderer& renderer, pinewhistle::TextRenderer& text) override;
};

// A small window without fonts or overlay, the probe as its first scene, frames unpaced; the
// gamepads and text input a game's settings start by default.
pinewhistle::EngineSettings ProbeSettings(int width = 64, int height = 48);
