// The game object: its transform, its table of components (one per type, in the order added)
// and what it leaves alone (no input read, nothing written). Its sprite is SpriteComponentTest's.
#include "pinewhistle/components/GameObject.h"

#include "DummyRendererTest.h"
#include "pinewhistle/input/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

using namespace pinewhistle;

namespace {

// Logs its hooks and its end under its name.
class Recorder : public Component {
public:
    Recorder(std::string recorderName, std::vector<std::string>& sharedLog)
        : name(std::move(recorderName)), log(sharedLog)
    {}
    // Writing to the log on destruction lets a test see the moment a component ends, not just that
    // it is gone.
    ~Recorder() override { log.push_back("destroy " + name); }
    void Update() override { log.push_back("update " + name); }
    void Render() override { log.push_back("render " + name); }

private:
    std::string name;
    // Held by reference and written to by the destructor, so the log must outlive the component.
    // The tests declare their log before the objects that own recorders.
    std::vector<std::string>& log;
};

// Component types of their own, entered beside Recorder.
class Health : public Recorder {
    using Recorder::Recorder;
};
// Health and Score inherit Recorder's constructors and hooks and add nothing. They differ from it
// in type alone, which is what the component table goes by.
class Score : public Recorder {
    using Recorder::Recorder;
};

using Log = std::vector<std::string>;

// W, A, S and D go down (or up) in the input tables.
void SetMoveKeys(bool down)
{
    // The input tables are shared by the whole program, so keys set down here stay down until a
    // matching call with false.
    for (const SDL_Scancode key :
         {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D}) {
        SDL_Event event{};
        event.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
        event.key.scancode = key;
        event.key.down = down;
        Input::HandleEvent(event);
    }
}

} // namespace

TEST(GameObject, StartsWithItsTransformAtTheOriginAndNothingElse)
{
    const GameObject object;
    const TransformComponent& t = object.GetTransform();
    EXPECT_EQ(t.x, 0.0f);
    EXPECT_EQ(t.y, 0.0f);
    EXPECT_EQ(t.rotation, 0.0f);
    EXPECT_EQ(t.scaleX, 1.0f);
    EXPECT_EQ(t.scaleY, 1.0f);
    // The transform is reachable by type as well, and must be the same object that GetTransform
    // returns.
    EXPECT_EQ(object.Get<TransformComponent>(), &t);
    EXPECT_EQ(object.Get<SpriteComponent>(), nullptr);
    EXPECT_EQ(object.Get<Recorder>(), nullptr);
}

TEST(GameObject, HoldsOneComponentPerTypeInTheOrderAdded)
{
    Log log;
    {
        GameObject object;
        Recorder* recorder = object.Add(std::make_unique<Recorder>("first", log));
        Health* health = object.Add(std::make_unique<Health>("health", log));
        object.Add(std::make_unique<Score>("score", log));
        EXPECT_EQ(object.Get<Recorder>(), recorder);
        EXPECT_EQ(object.Get<Health>(), health);
        // Were Health entered under its base type too, it would have replaced the recorder added
        // first, and the lookups above would give the wrong pointer.
        EXPECT_EQ(static_cast<Recorder*>(object.Get<Health>()), health)
            << "a Health is entered under Health, not under Recorder as well";

        // Replacing destroys the earlier one at once; the new one takes its place in the order.
        Recorder* second = object.Add(std::make_unique<Recorder>("second", log));
        EXPECT_EQ(log, (Log{"destroy first"}));
        EXPECT_EQ(object.Get<Recorder>(), second);
        // An empty pointer still names a type, Score, which already has an entry. Add must return
        // null and leave that entry alone.
        EXPECT_EQ(object.Add(std::unique_ptr<Score>()), nullptr);
        ASSERT_NE(object.Get<Score>(), nullptr) << "null changes nothing";

        log.clear();
        object.Update(0.1f);
        Renderer unused; // nothing is drawn without a sprite
        object.Render(unused);
        // The second recorder runs ahead of health although it was added last, because it took
        // over the place of the first. All updates come before any render since the object is
        // asked for them in two separate calls.
        EXPECT_EQ(log, (Log{"update second", "update health", "update score", "render second",
                            "render health", "render score"}));

        log.clear();
        // The first call removes and destroys the component at once, the second finds none and
        // returns false.
        EXPECT_TRUE(object.Remove<Health>());
        EXPECT_FALSE(object.Remove<Health>());
        EXPECT_EQ(object.Get<Health>(), nullptr);
        EXPECT_EQ(log, (Log{"destroy health"}));
        log.clear();
    }
    // The object ended with the block above, so the log now holds what its destruction wrote.
    // Health is missing because its end was logged earlier and cleared.
    EXPECT_EQ(log, (Log{"destroy second", "destroy score"})) << "each once, with the object";
}

TEST(GameObject, AMoveTakesTheComponentsWhereTheyAre)
{
    Log log;
    GameObject object;
    object.GetTransform().Translate(3.0f, 4.0f);
    Recorder* recorder = object.Add(std::make_unique<Recorder>("kept", log));
    GameObject moved = std::move(object);
    // The same address as before the move shows that the component itself stayed put and just
    // changed owner. The empty log below confirms that nothing was destroyed on the way.
    EXPECT_EQ(moved.Get<Recorder>(), recorder);
    EXPECT_EQ(moved.GetTransform().x, 3.0f);
    EXPECT_EQ(moved.GetTransform().y, 4.0f);
    EXPECT_TRUE(log.empty());

    std::vector<GameObject> objects;
    objects.push_back(std::move(moved));
    // Growing may make the vector move its objects to new storage, and the component must come
    // through that as well.
    objects.emplace_back();
    EXPECT_EQ(objects.front().Get<Recorder>(), recorder) << "kept as the vector grows";
}

TEST(GameObject, EveryLiveObjectIsListedOnceAndLeavesWithItsEnd)
{
    // A reference to the list itself, so its size follows the objects made and destroyed below.
    // Counting from the size at the start keeps the test independent of objects that are alive
    // elsewhere.
    const std::vector<GameObject*>& live = GameObject::Live();
    const std::size_t before = live.size();
    Log log;
    std::vector<GameObject> objects(3);
    objects[1].Add(std::make_unique<Recorder>("component", log));
    objects[1].Add(std::make_unique<Health>("health", log));
    // The transform is not among the types listed, though Get finds it.
    EXPECT_EQ(objects[1].ComponentTypes(),
              (std::vector<std::type_index>{typeid(Recorder), typeid(Health)}));
    {
        GameObject moved = std::move(objects[0]);
        // Moved and moved-into objects are each still listed once.
        objects[2] = std::move(moved);
        // Three objects in the vector and the local one: being moved from does not take an object
        // off the list.
        EXPECT_EQ(live.size(), before + 4);
    }
    // Erasing the first shifts the other two down by assignment and destroys the last. With the
    // local object gone too, two remain, and the list must hold the addresses where they now live.
    objects.erase(objects.begin());
    ASSERT_EQ(live.size(), before + 2);
    for (const GameObject& object : objects) {
        EXPECT_EQ(std::count(live.begin(), live.end(), &object), 1);
    }
    objects.clear();
    EXPECT_EQ(live.size(), before);
}

using GameObjectRenderTest = DummyRendererTest;

TEST_F(GameObjectRenderTest, ReadsNoKeysWritesNothingAndDrawsNothingWithoutASprite)
{
    // The keys that move the program's own entity, held.
    SetMoveKeys(true);
    GameObject object;
    object.GetTransform().Translate(100.0f, 50.0f);
    renderer.Clear();
    // Capturing starts right before Update and Render, so the output compared is theirs and not
    // that of the setup.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    object.Update(0.5f);
    object.Render(renderer);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(object.GetTransform().x, 100.0f);
    EXPECT_EQ(object.GetTransform().y, 50.0f);
    EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), 0);
    // Released again because the input tables outlive this test, and a later one would otherwise
    // find the keys held. The checks above do not end the test early, so this line is reached even
    // when one fails.
    SetMoveKeys(false);
}
