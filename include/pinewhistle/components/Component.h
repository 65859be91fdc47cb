// One aspect of an entity. The entity owns its components and destroys them through this
// interface.
#pragma once

namespace pinewhistle {

class Component {
public:
    virtual ~Component() = default;
    virtual void Update() = 0;
    virtual void Render() = 0;
};

} // namespace pinewhistle
