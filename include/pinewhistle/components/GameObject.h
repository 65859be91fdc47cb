/// @class pinewhistle::GameObject
/// A game's object made of components: a transform that places it, at most one component of
/// each type beside it, and a sprite when it has one (the component entered as
/// SpriteComponent). It reads no input and writes nothing: a game moves it through its
/// transform and decides what its components do.
///
/// Components are entered under the type they are given as (Add<Enemy> keys an Enemy under
/// Enemy, whatever it derives from) and are updated and drawn in the order they were added, the
/// transform first; a component's hooks must not add or remove components of the object that is
/// running them. The object owns its components and destroys them with itself. It can be moved
/// (its components keep their addresses), not copied.
#pragma once

#include "pinewhistle/components/Component.h"
#include "pinewhistle/components/SpriteComponent.h"
#include "pinewhistle/components/TransformComponent.h"

#include <concepts>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace pinewhistle {

class Renderer;

class GameObject {
public:
    /// Starts with its transform at (0, 0), rotation 0, scale 1 x 1, and no other component.
    GameObject();
    /// Takes the other's transform and components, which keep their addresses; the other is
    /// left with an empty table.
    GameObject(GameObject&& other) noexcept;
    /// Destroys this object's components, then takes the other's as the move constructor does.
    GameObject& operator=(GameObject&& other) noexcept;
    /// Destroys its components.
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    /// The object's own transform, there for its whole life.
    TransformComponent& GetTransform() { return transform; }
    /// The object's own transform, there for its whole life.
    const TransformComponent& GetTransform() const { return transform; }

    /// Enters component under its type C, in place of (and destroying) an earlier one of that
    /// type, which keeps its place in the order; answers it (not owning). Null changes nothing
    /// and answers null. The transform is the object's own and is not entered: set it through
    /// GetTransform.
    template <std::derived_from<Component> C> C* Add(std::unique_ptr<C> component)
    {
        static_assert(!std::is_same_v<C, Component>, "enter a component under its own type");
        static_assert(!std::is_same_v<C, TransformComponent>,
                      "the transform is the object's own: set it through GetTransform");
        C* held = component.get();
        if (held != nullptr) {
            Enter(typeid(C), std::move(component));
        }
        return held;
    }
    /// The component entered under type C (not owning), or null; the transform for
    /// TransformComponent.
    template <std::derived_from<Component> C> const C* Get() const
    {
        if constexpr (std::is_same_v<C, TransformComponent>) {
            return &transform;
        } else {
            return static_cast<const C*>(Find(typeid(C)));
        }
    }
    /// The component entered under type C (not owning), or null; the transform for
    /// TransformComponent.
    template <std::derived_from<Component> C> C* Get()
    {
        return const_cast<C*>(std::as_const(*this).template Get<C>());
    }
    /// Destroys the component entered under type C; false when there is none.
    template <std::derived_from<Component> C> bool Remove()
    {
        static_assert(!std::is_same_v<C, TransformComponent>, "the transform cannot be removed");
        return Erase(typeid(C));
    }

    /// Calls every component's Update (the transform's first, then in the order added), then
    /// moves the sprite's animation on by dt.
    void Update(float dt);
    /// Calls every component's Render in the same order, then draws the sprite, if there is
    /// one, through the transform (SpriteComponent::Draw), its position on whole pixels (rounded
    /// down) so that pixel art stays crisp as it moves. Without a sprite nothing is drawn.
    void Render(Renderer& renderer);

    /// The types its components were entered under, in their order, the transform not counted:
    /// what the inspector lists.
    std::vector<std::type_index> ComponentTypes() const;
    /// The component entered under type (not owning), or null; the transform is not entered.
    Component* Find(std::type_index type) const;
    /// Every game object that exists now, on whatever scene or container holds it, oldest
    /// first until one is destroyed (the newest then takes its place): how the inspector finds
    /// a game's objects without being told. Not owning; changes as objects are made and
    /// destroyed.
    static const std::vector<GameObject*>& Live();

private:
    struct Entry {
        std::type_index type;
        std::unique_ptr<Component> component;
    };

    void Enter(std::type_index type, std::unique_ptr<Component> component);
    bool Erase(std::type_index type);
    void Register();

    TransformComponent transform;
    std::vector<Entry> components;
    // Its place in Live(), kept so that leaving the list takes no search.
    std::size_t liveIndex = 0;
};

} // namespace pinewhistle
