// A game object with a sprite: drawn where its transform puts it (position on whole pixels,
// rotation, scale), one animation frame at a time, advanced by the object's Update.
#include "pinewhistle/components/GameObject.h"
#include "pinewhistle/graphics/images/ImageManager.h"

#include "ImageRendererTest.h"

#include <gtest/gtest.h>

#include <optional>

using namespace pinewhistle;

namespace {

// Draws game objects that carry a sprite and reads single pixels back to see where the picture
// landed. The fixture loads a two-colour sheet, so a pixel's colour tells which frame was drawn
// and black tells that nothing was. Draw clears the target first, which keeps one picture from
// showing through in the next check.
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};

class SpriteComponentTest : public ImageRendererTest {
protected:
    // A sheet of two 8 x 4 frames side by side: red, then green.
    void SetUp() override
    {
        ImageRendererTest::SetUp();
        // 16 x 4 pixels of four bytes each. The fill of 255 makes every pixel opaque, as the loop
        // below writes red, green and blue but leaves the fourth byte.
        RgbaPixels sheet(16 * 4 * 4, 255);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 16; ++x) {
                // The byte where the pixel starts: (8, 0), the first green one, is at 8 * 4 = 32.
                const std::size_t p = static_cast<std::size_t>(y * 16 + x) * 4;
                sheet[p] = x < 8 ? 255 : 0;
                sheet[p + 1] = x < 8 ? 0 : 255;
                sheet[p + 2] = 0;
            }
        }
        const std::string png = EncodedPng(16, 4, sheet);
        ASSERT_TRUE(images->LoadFromMemory("sheet", AsBytes(png)));
    }
    void Draw(GameObject& object)
    {
        renderer.Clear();
        object.Render(renderer);
    }
};

} // namespace

TEST_F(SpriteComponentTest, DrawsTheCurrentFrameCentredOnTheTransform)
{
    GameObject object;
    object.GetTransform().x = 100.0f;
    object.GetTransform().y = 100.0f;
    SpriteComponent* sprite = object.Add(std::make_unique<SpriteComponent>(images->Get("sheet")));
    sprite->animation = SpriteAnimation::FromGrid(8, 4, 2, 2, 2.0f, true);
    EXPECT_EQ(object.Get<SpriteComponent>(), sprite);
    Draw(object);
    // An 8 x 4 frame centred on (100, 100) covers x 96 to 103 and y 98 to 101. These two pixels
    // are its opposite corners, and x 104 is the first column outside.
    EXPECT_EQ(PixelAt(96, 98), kRed);
    EXPECT_EQ(PixelAt(103, 101), kRed);
    EXPECT_EQ(PixelAt(104, 100), kOpaqueBlack);
    EXPECT_EQ(PixelAt(150, 150), kOpaqueBlack);

    // Half a second at 2 frames a second is one frame on, from red to green.
    object.Update(0.5f);
    Draw(object);
    EXPECT_EQ(PixelAt(100, 100), kGreen) << "the next frame after half a second at 2 a second";

    struct Placement {
        const char* what;
        float rotation;
        float scale;
        SDL_Point lit;
        SDL_Point dark;
    };
    // The points are chosen to tell each placement from the plain one. Doubled, the frame covers x
    // 92 to 107 and y 96 to 103, so (92, 96) is newly lit. Turned, it is 4 wide and 8 high, so
    // (100, 96) becomes lit and (96, 100), lit before, goes dark.
    const Placement placements[] = {
        {"scaled twice", 0.0f, 2.0f, {92, 96}, {100, 91}},
        {"turned a quarter", 90.0f, 1.0f, {100, 96}, {96, 100}},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.what);
        // Rotation and both scales are set on each pass, so nothing carries over from the row
        // before. No Update runs in between, which is why green is expected throughout.
        object.GetTransform().rotation = p.rotation;
        object.GetTransform().scaleX = p.scale;
        object.GetTransform().scaleY = p.scale;
        Draw(object);
        EXPECT_EQ(PixelAt(p.lit.x, p.lit.y), kGreen);
        EXPECT_EQ(PixelAt(p.dark.x, p.dark.y), kOpaqueBlack);
    }
}

TEST_F(SpriteComponentTest, PlacedOnWholePixelsRoundedDown)
{
    // The red frame alone, 8 x 4 centred: its left column lands on floor(x) - 4.
    struct Case {
        const char* name;
        float x;
        int firstLit;
    };
    // For -0.25, rounding down gives -1 and a left column of -5, so the last lit column is 2.
    // Rounding toward zero would give -4 and light column 3 as well, which the check one past the
    // right edge catches.
    const Case cases[] = {
        {"a fraction above", 100.7f, 96},
        {"a half", 9.5f, 5},
        {"a fraction below zero: down, not toward zero", -0.25f, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject object;
        object.GetTransform().x = c.x;
        object.GetTransform().y = 50.0f;
        SpriteComponent* sprite =
            object.Add(std::make_unique<SpriteComponent>(images->Get("sheet")));
        sprite->animation = SpriteAnimation::FromGrid(8, 4, 2, 1, 1.0f, false);
        Draw(object);
        // With a left column of -5 the left edge lies off the target, so there the right edge
        // alone is checked.
        if (c.firstLit > 0) {
            EXPECT_EQ(PixelAt(c.firstLit - 1, 50), kOpaqueBlack);
            EXPECT_EQ(PixelAt(c.firstLit, 50), kRed);
        }
        EXPECT_EQ(PixelAt(c.firstLit + 7, 50), kRed);
        EXPECT_EQ(PixelAt(c.firstLit + 8, 50), kOpaqueBlack);
    }
}

TEST_F(SpriteComponentTest, RemovedOrWithoutAPictureNothingIsDrawn)
{
    GameObject object;
    // Well inside the target, so a sprite that was still drawn would leave lit pixels to count.
    object.GetTransform().x = 100.0f;
    object.GetTransform().y = 100.0f;
    object.Add(std::make_unique<SpriteComponent>(images->Get("sheet")));
    EXPECT_TRUE(object.Remove<SpriteComponent>());
    EXPECT_EQ(object.Get<SpriteComponent>(), nullptr);
    Draw(object);
    EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), 0);

    object.Add(std::make_unique<SpriteComponent>(ImageHandle{}));
    Draw(object);
    EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), 0) << "a sprite without a picture draws nothing";
}
