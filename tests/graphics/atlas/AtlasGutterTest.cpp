// What a renderer reads just outside an atlas entry: a glyph box's neighbours on its page are a
// transparent texel away, and a packed picture is ringed by copies of its own edge, never by a
// neighbour's pixels, so that a sampler that reads one texel too far (a GPU at a fractional
// position or scale, linear filtering) shows no other entry.
#include "DummyRendererTest.h"
#include "graphics/images/ImageAtlas.h"
#include "text/AtlasPage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace pinewhistle;

namespace {

class AtlasGutterTest : public DummyRendererTest {
protected:
    // Draws the texture's source rectangle at (0, 0), one texel a pixel, over opaque black.
    void DrawRegion(SDL_Texture* texture, const SDL_FRect& source)
    {
        SDL_Renderer* sdl = renderer.GetSDLRenderer();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        const SDL_FRect target{0.0f, 0.0f, source.w, source.h};
        ASSERT_TRUE(SDL_RenderTexture(sdl, texture, &source, &target)) << SDL_GetError();
    }
};

struct Box {
    int width;
    int height;
};

} // namespace

TEST_F(AtlasGutterTest, GlyphBoxesAreATransparentTexelApart)
{
    // Side by side on one shelf, then one too tall for it on the shelf below.
    const Box boxes[] = {{5, 4}, {5, 4}, {3, 2}, {6, 7}};
    const std::unique_ptr<AtlasPage> page = AtlasPage::Create(renderer.GetSDLRenderer(), 64);
    ASSERT_NE(page, nullptr) << SDL_GetError();
    std::vector<SDL_Point> corners;
    for (const Box& box : boxes) {
        const std::optional<SDL_Point> corner = page->Place(box.width, box.height);
        ASSERT_TRUE(corner.has_value());
        const std::vector<unsigned char> solid(static_cast<std::size_t>(box.width * box.height),
                                               255);
        page->Write(*corner, box.width, box.height, solid.data());
        corners.push_back(*corner);
    }
    ASSERT_TRUE(page->Upload()) << SDL_GetError();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        SCOPED_TRACE(i);
        const Box box = boxes[i];
        // The box and the texels just right of and below it.
        DrawRegion(page->Texture(),
                   {static_cast<float>(corners[i].x), static_cast<float>(corners[i].y),
                    static_cast<float>(box.width + 1), static_cast<float>(box.height + 1)});
        EXPECT_EQ(PixelAt(box.width - 1, box.height - 1), kOpaqueWhite);
        EXPECT_EQ(LitPixelsIn(box.width, 0, 1, box.height + 1), 0) << "right of the box";
        EXPECT_EQ(LitPixelsIn(0, box.height, box.width + 1, 1), 0) << "below the box";
    }
}

TEST_F(AtlasGutterTest, PackedPicturesAreRingedByTheirOwnEdge)
{
    struct Picture {
        Box box;
        Rgba colour;
    };
    // Beside one another on a shelf, then one taller below.
    const Picture pictures[] = {{{6, 5}, {255, 0, 0, 255}},
                                {{6, 5}, {0, 255, 0, 255}},
                                {{4, 3}, {0, 0, 255, 255}},
                                {{5, 9}, {255, 255, 0, 255}}};
    ImageAtlas* atlas = ImageAtlas::Of(renderer.GetSDLRenderer());
    ASSERT_NE(atlas, nullptr);
    std::vector<ImageAtlas::Slot> slots;
    for (const Picture& picture : pictures) {
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < picture.box.width * picture.box.height; ++i) {
            pixels.insert(pixels.end(),
                          {picture.colour.r, picture.colour.g, picture.colour.b, picture.colour.a});
        }
        ImageAtlas::Slot slot;
        ASSERT_TRUE(atlas->Allocate(picture.box.width, picture.box.height, pixels.data(),
                                    ImageFilter::Nearest, slot))
            << SDL_GetError();
        slots.push_back(slot);
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE(i);
        const Box box = pictures[i].box;
        DrawRegion(slots[i].page->texture.Texture(),
                   {static_cast<float>(slots[i].corner.x - 1),
                    static_cast<float>(slots[i].corner.y - 1), static_cast<float>(box.width + 2),
                    static_cast<float>(box.height + 2)});
        for (int y = 0; y < box.height + 2; ++y) {
            for (int x = 0; x < box.width + 2; ++x) {
                ASSERT_EQ(PixelAt(x, y), pictures[i].colour) << "at " << x << ", " << y;
            }
        }
    }
    for (const ImageAtlas::Slot& slot : slots) {
        atlas->Abandon(slot);
    }
}
