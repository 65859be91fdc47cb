// The transform's arithmetic: a single 360-degree wrap, plain translation and scaling.
#include "pinewhistle/components/TransformComponent.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pinewhistle;

// These tests pin the transform's arithmetic by building one, calling a single operation on it and
// comparing its public fields. Rotate is held to adding or taking off 360 degrees at most once,
// while the value constructor stores its angle as given. Translate adds to the position and Scale
// multiplies the scale, axis by axis. The last test destroys a derived transform through a base
// pointer to show that its own destructor runs.
TEST(TransformComponent, DefaultsToOriginUnrotatedUnitScale)
{
    const TransformComponent t;
    EXPECT_EQ(t.x, 0.0f);
    EXPECT_EQ(t.y, 0.0f);
    EXPECT_EQ(t.rotation, 0.0f);
    EXPECT_EQ(t.scaleX, 1.0f);
    EXPECT_EQ(t.scaleY, 1.0f);
}

TEST(TransformComponent, RotateWrapsOnceNotModulo)
{
    struct Case {
        float start, by, expected;
    };
    // From 350, turning by 10 reaches exactly 360 and wraps to 0, so the upper bound itself wraps.
    // Larger turns tell one wrap from a modulo: 720 - 360 leaves 360, and -400 + 360 leaves -40.
    for (const Case& c : {Case{350, 30, 20}, Case{10, -30, 340}, Case{350, 10, 0}, Case{0, 360, 0},
                          Case{0, 720, 360}, Case{0, -400, -40}, Case{0, -360, 0},
                          Case{100, 619.5f, 359.5f}, Case{0, -0.5f, 359.5f}}) {
        SCOPED_TRACE(testing::Message() << c.start << " by " << c.by);
        TransformComponent t(0, 0, c.start, 1, 1);
        t.Rotate(c.by);
        EXPECT_FLOAT_EQ(t.rotation, c.expected);
    }
}

TEST(TransformComponent, ValueConstructorKeepsAnUnwrappedRotation)
{
    TransformComponent t(1, 2, 720, 3, 4);
    EXPECT_EQ(t.x, 1.0f);
    EXPECT_EQ(t.y, 2.0f);
    EXPECT_EQ(t.rotation, 720.0f);
    EXPECT_EQ(t.scaleX, 3.0f);
    EXPECT_EQ(t.scaleY, 4.0f);
    // A turn by zero still wraps: 720 + 0 is past the bound, so 360 comes off once.
    t.Rotate(0);
    EXPECT_EQ(t.rotation, 360.0f) << "one wrap only";
}

TEST(TransformComponent, TranslateAndScaleArePlainPerAxisArithmetic)
{
    struct Case {
        const char* name;
        float a, b;
        float expectedX, expectedY, expectedScaleX, expectedScaleY;
    };
    // Translate starts at (100, 100), Scale at (1, 1).
    for (const Case& c :
         {Case{"translate left", -5, 0, 95, 100, 1, 1},
          Case{"translate both", 2.5f, -200, 102.5f, -100, 1, 1},
          Case{"scale", 2, 0.5f, 100, 100, 2, 0.5f}, Case{"scale to zero", 0, 0, 100, 100, 0, 0},
          Case{"negative scale", -1, 3, 100, 100, -1, 3}}) {
        SCOPED_TRACE(c.name);
        TransformComponent t(100, 100, 0, 1, 1);
        // rfind with position 0 is a prefix test, so a case's name picks the operation: a new
        // translating case must start with "translate" or it is scaled instead.
        if (std::string(c.name).rfind("translate", 0) == 0) {
            t.Translate(c.a, c.b);
        } else {
            t.Scale(c.a, c.b);
        }
        EXPECT_FLOAT_EQ(t.x, c.expectedX);
        EXPECT_FLOAT_EQ(t.y, c.expectedY);
        EXPECT_FLOAT_EQ(t.scaleX, c.expectedScaleX);
        EXPECT_FLOAT_EQ(t.scaleY, c.expectedScaleY);
    }
    // Scale multiplies the current value, so 0 * 5 stays 0; a transform scaled to zero can't be
    // scaled back up.
    TransformComponent zero(0, 0, 0, 0, 0);
    zero.Scale(5, 7);
    EXPECT_EQ(zero.scaleX, 0.0f) << "no scaling leaves zero";
    EXPECT_EQ(zero.scaleY, 0.0f);
}

namespace {

class CountedTransform : public TransformComponent {
public:
    // The counter is held by reference and raised in the destructor, so it must outlive the
    // object.
    explicit CountedTransform(int& destroyedCount) : destroyed(destroyedCount) {}
    ~CountedTransform() override { ++destroyed; }

private:
    int& destroyed;
};

} // namespace

TEST(TransformComponent, DestroyedWholeThroughAComponentPointer)
{
    int destroyed = 0;
    std::unique_ptr<Component> component = std::make_unique<CountedTransform>(destroyed);
    component->Update();
    component->Render();
    // The delete goes through a Component pointer, so the count reaches 1 by way of a virtual
    // destructor in the base.
    component.reset();
    EXPECT_EQ(destroyed, 1);
}
