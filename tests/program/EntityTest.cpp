// The program's entity: its transform, keyboard movement and the square it draws.
#include "Entity.h"

#include "DummyRendererTest.h"
#include "pinewhistle/input/Input.h"
#include "pinewhistle/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pinewhistle;
using program::Entity;

namespace {

// Serves both as the list of keys that Hold releases and as the held keys of the "all four cancel"
// case.
const std::vector<SDL_Scancode> kMoveKeys = {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S,
                                             SDL_SCANCODE_D};

// Input keeps key state between calls, so the four movement keys are released before the wanted
// ones are pressed. Each case then starts from the same state, whatever the case before it held.
void Hold(const std::vector<SDL_Scancode>& held)
{
    for (const SDL_Scancode key : kMoveKeys) {
        // Zeroing the event leaves key.down false, which agrees with the key-up type.
        SDL_Event event{};
        event.type = SDL_EVENT_KEY_UP;
        event.key.scancode = key;
        Input::HandleEvent(event);
    }
    for (const SDL_Scancode key : held) {
        SDL_Event event{};
        event.type = SDL_EVENT_KEY_DOWN;
        event.key.scancode = key;
        event.key.down = true;
        Input::HandleEvent(event);
    }
}

} // namespace

TEST(Entity, StartsWithItsTransformAt100_100)
{
    Entity entity;
    const TransformComponent* t = entity.GetTransform();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->x, 100.0f);
    EXPECT_EQ(t->y, 100.0f);
    EXPECT_EQ(t->rotation, 0.0f);
    EXPECT_EQ(t->scaleX, 1.0f);
    EXPECT_EQ(t->scaleY, 1.0f);
    EXPECT_EQ(Entity::speed, 50.0f);
}

TEST(Entity, MovesWithWasdAlongTheStatedAxes)
{
    struct Case {
        const char* name;
        std::vector<SDL_Scancode> held;
        float dt;
        float expectedX, expectedY;
    };
    // Expected positions are 100 plus or minus speed times dt. With speed 50, 0.1 s gives 5, so W
    // ends at x = 95, and 0.5 s gives 25, so D ends at y = 125. W and D together move the full 5
    // on each axis; a normalised diagonal would move only about 3.54.
    const Case cases[] = {
        {"W moves left", {SDL_SCANCODE_W}, 0.1f, 95, 100},
        {"A moves up", {SDL_SCANCODE_A}, 0.1f, 100, 95},
        {"S moves right", {SDL_SCANCODE_S}, 0.1f, 105, 100},
        {"D moves down", {SDL_SCANCODE_D}, 0.5f, 100, 125},
        {"W and D together, not normalised", {SDL_SCANCODE_W, SDL_SCANCODE_D}, 0.1f, 95, 105},
        {"W and S cancel", {SDL_SCANCODE_W, SDL_SCANCODE_S}, 0.1f, 100, 100},
        {"all four cancel", kMoveKeys, 0.3f, 100, 100},
        {"no key", {}, 0.1f, 100, 100},
        {"dt 0", {SDL_SCANCODE_S, SDL_SCANCODE_D}, 0.0f, 100, 100},
        {"other keys do nothing", {SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT}, 0.1f, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.held);
        // A new entity for each case starts again at (100, 100), so movements do not add up across
        // the table.
        Entity entity;
        entity.Update(c.dt);
        EXPECT_FLOAT_EQ(entity.GetTransform()->x, c.expectedX);
        EXPECT_FLOAT_EQ(entity.GetTransform()->y, c.expectedY);
    }
    // Input state outlives this test, so the movement keys are let go for whichever test runs
    // next.
    Hold({});
}

using EntityRenderTest = DummyRendererTest;

TEST_F(EntityRenderTest, DrawsAWhiteSquareAtTheTruncatedPositionAndSaysSo)
{
    Entity entity;
    // Truncation goes towards zero: 99.7 becomes 99 and -0.5 becomes 0. Rounding down would turn
    // -0.5 into -1 and leave row 99 black, which the check at (198, 99) would catch.
    entity.GetTransform()->x = 99.7f;
    entity.GetTransform()->y = -0.5f;
    // Null pointers are enough here because drawing the square needs no text.
    TextRenderer textRenderer(nullptr, nullptr);
    renderer.Clear();
    testing::internal::CaptureStdout();
    entity.Render(renderer, textRenderer);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Render step\n");

    // The square covers x 99 to 198 and y 0 to 99. Two opposite corners must be white and the
    // pixels just outside its edges black.
    EXPECT_EQ(PixelAt(99, 0), kOpaqueWhite);
    EXPECT_EQ(PixelAt(198, 99), kOpaqueWhite);
    EXPECT_EQ(PixelAt(98, 0), kOpaqueBlack);
    EXPECT_EQ(PixelAt(199, 0), kOpaqueBlack);
    EXPECT_EQ(PixelAt(99, 100), kOpaqueBlack);
    EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), 100 * 100);
}

TEST_F(EntityRenderTest, EveryRenderWritesItsLineEvenOffScreen)
{
    Entity entity;
    // Translate adds to the starting 100, so the square lies at (5100, 5100), outside the render
    // target.
    entity.GetTransform()->Translate(5000, 5000);
    TextRenderer textRenderer(nullptr, nullptr);
    renderer.Clear();
    testing::internal::CaptureStdout();
    entity.Render(renderer, textRenderer);
    entity.Render(renderer, textRenderer);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Render step\nRender step\n");
    EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), 0);
}

TEST_F(EntityRenderTest, ChangesThroughTheTransformMoveTheSquare)
{
    Entity entity;
    entity.GetTransform()->Translate(-100, -100);
    TextRenderer textRenderer(nullptr, nullptr);
    renderer.Clear();
    testing::internal::CaptureStdout();
    entity.Render(renderer, textRenderer);
    // Ends the capture and drops the text, since this test looks only at pixels.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(PixelAt(0, 0), kOpaqueWhite);
    EXPECT_EQ(PixelAt(100, 0), kOpaqueBlack);
}
