/// @class pinewhistle::Component
/// One aspect of an entity. The entity owns its components and destroys them through this
/// interface.
#pragma once

namespace pinewhistle {

class Component {
public:
    virtual ~Component() = default;
    /// Called by the owning entity in every Update, after it has moved.
    virtual void Update() = 0;
    /// Draws the component; Entity::Render does not call it.
    virtual void Render() = 0;
};

} // namespace pinewhistle
