/// @class pinewhistle::Scene
/// The scene interface: the game content that the scene manager updates and draws each frame
/// while the scene is active.
#pragma once

#include "pinewhistle/graphics/WindowEvent.h"

#include <SDL3/SDL_events.h>

namespace pinewhistle {

class Renderer;
class TextRenderer;

class Scene {
public:
    virtual ~Scene() = default;
    /// Called when the scene becomes the active scene.
    virtual void OnEnter() {}
    /// Called when the scene stops being the active scene (not at process exit).
    virtual void OnExit() {}
    /// Advances the scene by dt seconds; called once a frame while the scene is active.
    virtual void Update(float dt) = 0;
    /// Draws the scene; called once a frame after Update while the scene is active.
    virtual void Render(Renderer& renderer, TextRenderer& textRenderer) = 0;
    /// Every event the frame's pump takes, after the input tables have seen it: text input, the
    /// gamepad, anything SDL queues. Mouse positions are in the game's logical coordinates when
    /// it draws at a logical size. Does nothing unless overridden.
    virtual void OnEvent(const SDL_Event& /*event*/) {}
    /// The window was resized, lost or gained focus, was minimised or restored, or entered or
    /// left fullscreen; called before OnEvent for the same event. Does nothing unless overridden.
    virtual void OnWindowEvent(const WindowEvent& /*event*/) {}
};

} // namespace pinewhistle
