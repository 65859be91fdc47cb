// An entity with a sprite: drawn where its transform puts it (position, rotation, scale) in
// place of the square, one animation frame at a time, advanced by the entity's Update.
#include "pinewhistle/components/Entity.h"
#include "pinewhistle/systems/images/ImageManager.h"
#include "pinewhistle/systems/text/TextRenderer.h"

#include "ImageRendererTest.h"

#include <gtest/gtest.h>

#include <optional>

using namespace pinewhistle;

namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};

class SpriteComponentTest : public ImageRendererTest {
protected:
    // A sheet of two 8 x 4 frames side by side: red, then green.
    void SetUp() override
    {
        ImageRendererTest::SetUp();
        RgbaPixels sheet(16 * 4 * 4, 255);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 16; ++x) {
                const std::size_t p = static_cast<std::size_t>(y * 16 + x) * 4;
                sheet[p] = x < 8 ? 255 : 0;
                sheet[p + 1] = x < 8 ? 0 : 255;
                sheet[p + 2] = 0;
            }
        }
        const std::string png = EncodedPng(16, 4, sheet);
        ASSERT_TRUE(images->LoadFromMemory("sheet", AsBytes(png)));
    }
    void Draw(Entity& entity)
    {
        renderer.Clear();
        // Its "Render step" line is the entity test's concern.
        testing::internal::CaptureStdout();
        entity.Render(renderer, text);
        testing::internal::GetCapturedStdout();
    }

    TextRenderer text{nullptr, nullptr};
};

} // namespace

TEST_F(SpriteComponentTest, DrawsTheCurrentFrameCentredOnTheTransformInPlaceOfTheSquare)
{
    Entity entity;
    SpriteComponent* sprite =
        entity.SetSprite(std::make_unique<SpriteComponent>(images->Get("sheet")));
    sprite->animation = SpriteAnimation::FromGrid(8, 4, 2, 2, 2.0f, true);
    EXPECT_EQ(entity.GetSprite(), sprite);
    Draw(entity);
    EXPECT_EQ(PixelAt(96, 98), kRed);
    EXPECT_EQ(PixelAt(103, 101), kRed);
    EXPECT_EQ(PixelAt(104, 100), kOpaqueBlack);
    EXPECT_EQ(PixelAt(150, 150), kOpaqueBlack) << "no square";

    entity.Update(0.5f);
    Draw(entity);
    EXPECT_EQ(PixelAt(100, 100), kGreen) << "the next frame after half a second at 2 a second";

    struct Placement {
        const char* what;
        float rotation;
        float scale;
        SDL_Point lit;
        SDL_Point dark;
    };
    const Placement placements[] = {
        {"scaled twice", 0.0f, 2.0f, {92, 96}, {100, 91}},
        {"turned a quarter", 90.0f, 1.0f, {100, 96}, {96, 100}},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.what);
        entity.GetTransform()->rotation = p.rotation;
        entity.GetTransform()->scaleX = p.scale;
        entity.GetTransform()->scaleY = p.scale;
        Draw(entity);
        EXPECT_EQ(PixelAt(p.lit.x, p.lit.y), kGreen);
        EXPECT_EQ(PixelAt(p.dark.x, p.dark.y), kOpaqueBlack);
    }
}

TEST_F(SpriteComponentTest, WithoutASpriteTheSquareIsBack)
{
    Entity entity;
    entity.SetSprite(std::make_unique<SpriteComponent>(images->Get("sheet")));
    EXPECT_EQ(entity.SetSprite(nullptr), nullptr);
    EXPECT_EQ(entity.GetSprite(), nullptr);
    Draw(entity);
    EXPECT_EQ(PixelAt(150, 150), kOpaqueWhite);

    entity.SetSprite(std::make_unique<SpriteComponent>(ImageHandle{}));
    Draw(entity);
    EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), 0) << "a sprite without a picture draws nothing";
}
