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
};

} // namespace pinewhistle
