// GameObject: the component table in the order of addition, and the sprite drawn through the
// transform.
#include "pinewhistle/components/GameObject.h"

#include <algorithm>
#include <cmath>

namespace pinewhistle {

namespace {

// Every object now alive; never destroyed, as objects may outlive the statics of this file.
std::vector<GameObject*>& LiveObjects()
{
    static auto* live = new std::vector<GameObject*>();
    return *live;
}

} // namespace

GameObject::GameObject()
{
    Register();
}

// Takes over the components but not the place in the list: the new object registers itself, and
// the emptied one stays listed until it is destroyed.
GameObject::GameObject(GameObject&& other) noexcept
    : transform(std::move(other.transform)), components(std::move(other.components))
{
    other.components.clear();
    Register();
}

GameObject& GameObject::operator=(GameObject&& other) noexcept
{
    // Without this test a self-move would clear the object's own components below.
    if (this == &other) {
        return *this;
    }
    // Each object keeps its own place in the list.
    transform = other.transform;
    components = std::move(other.components);
    other.components.clear();
    return *this;
}

GameObject::~GameObject()
{
    // The newest object takes this one's place in the list.
    std::vector<GameObject*>& live = LiveObjects();
    // With A, B, C listed, destroying A puts C at index 0 and leaves C, B. The list is therefore
    // not in order of creation.
    live[liveIndex] = live.back();
    // Done before pop_back: when this object is itself the last, its index is out of range
    // afterwards.
    live[liveIndex]->liveIndex = liveIndex;
    live.pop_back();
}

void GameObject::Register()
{
    std::vector<GameObject*>& live = LiveObjects();
    // The size before the push is the index the object is about to get; the destructor relies on
    // live[liveIndex] being this object.
    liveIndex = live.size();
    live.push_back(this);
}

// The list itself, not a copy: creating or destroying an object while walking it changes it
// underfoot.
const std::vector<GameObject*>& GameObject::Live()
{
    return LiveObjects();
}

std::vector<std::type_index> GameObject::ComponentTypes() const
{
    std::vector<std::type_index> types;
    types.reserve(components.size());
    for (const Entry& entry : components) {
        types.push_back(entry.type);
    }
    return types;
}

// A type already held is replaced where it stands, so it keeps its turn in Update and Render and
// each type has one entry at most. The component must not be null, as both loops call it
// unchecked.
void GameObject::Enter(std::type_index type, std::unique_ptr<Component> component)
{
    for (Entry& entry : components) {
        if (entry.type == type) {
            entry.component = std::move(component);
            return;
        }
    }
    components.push_back({type, std::move(component)});
}

Component* GameObject::Find(std::type_index type) const
{
    const auto entry = std::find_if(components.begin(), components.end(),
                                    [type](const Entry& held) { return held.type == type; });
    return entry == components.end() ? nullptr : entry->component.get();
}

bool GameObject::Erase(std::type_index type)
{
    return std::erase_if(components, [type](const Entry& held) { return held.type == type; }) > 0;
}

void GameObject::Update(float dt)
{
    transform.Update();
    // A component must not add or erase components of this object from its Update, as that would
    // invalidate the loop.
    for (const Entry& entry : components) {
        entry.component->Update();
    }
    if (SpriteComponent* sprite = Get<SpriteComponent>()) {
        sprite->Advance(dt);
    }
}

void GameObject::Render(Renderer& renderer)
{
    transform.Render();
    for (const Entry& entry : components) {
        entry.component->Render();
    }
    if (const SpriteComponent* sprite = Get<SpriteComponent>()) {
        // Floor rather than truncation keeps the steps even across zero: -0.5 goes to -1, not to 0
        // along with 0.5.
        const TransformComponent placed(std::floor(transform.x), std::floor(transform.y),
                                        transform.rotation, transform.scaleX, transform.scaleY);
        sprite->Draw(renderer, placed);
    }
}

} // namespace pinewhistle
