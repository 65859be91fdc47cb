/// @class pinewhistle::Component
/// One aspect of a game object. The object owns its components and destroys them through this
/// interface.
#pragma once

namespace pinewhistle {

class Component {
public:
    virtual ~Component() = default;
    /// Called by the owning object in every Update.
    virtual void Update() = 0;
    /// Draws the component; GameObject::Render calls it.
    virtual void Render() = 0;
    /// Shows the component's own fields in the inspector with ImGui's functions
    /// (ImGui::DragFloat, ...), where the engine is built with the debug UI (DebugUi): called
    /// inside ImGui's frame while its object is opened there, editable while the game is paused.
    /// Does nothing unless overridden.
    virtual void Inspect() {}
};

} // namespace pinewhistle
