// Packing pictures into the renderer's shared pages: how many textures pictures of many sizes
// take, a picture too large to pack, pages given back on unload, a device reset, and a renderer
// destroyed before its pictures.
#include "graphics/images/ImageAtlas.h"
#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/graphics/images/ImageManager.h"

#include "ImageRendererTest.h"
#include "PictureBytes.h"
#include "TextureCounter.h"

#include <gtest/gtest.h>

#include <optional>

using namespace pinewhistle;

namespace {

// The churn's picture names. Appended, not "p" + ...: MinGW's GCC 12 takes that operator+ for
// an overlapping copy (-Wrestrict) and fails the Windows build.
std::string PictureName(int i)
{
    return std::string("p").append(std::to_string(i));
}

class ImagePackingTest : public ImageRendererTest {
protected:
    ImageAtlas::Usage Usage() { return ImageAtlas::Of(renderer.GetSDLRenderer())->GetUsage(); }

    // Draws the picture at (0, 0) and answers its first pixel as drawn.
    Rgba FirstPixelDrawn(const std::string& name)
    {
        renderer.Clear();
        renderer.DrawImage(images->Get(name), 0.0f, 0.0f);
        return PixelAt(0, 0);
    }
};

} // namespace

TEST_F(ImagePackingTest, PacksPicturesOfManySizesIntoSharedPages)
{
    struct Batch {
        const char* what;
        int count;
        int width;
        int height;
        int sharedPages;
        int ownTextures;
    };
    // Cumulative: each row adds to the pictures before it.
    const Batch batches[] = {
        {"one tiny picture", 1, 1, 1, 1, 0},
        {"a hundred sprites", 100, 32, 32, 1, 0},
        {"odd sizes", 40, 17, 61, 1, 0},
        {"the largest that packs, beside the others", 1, ImageManager::kLargestPackedSide,
         ImageManager::kLargestPackedSide, 1, 0},
        {"more of the largest: a page of their own each", 2, ImageManager::kLargestPackedSide,
         ImageManager::kLargestPackedSide, 3, 0},
        {"one wider than packs", 1, ImageManager::kLargestPackedSide + 1, 4, 3, 1},
        {"one larger than a page", 1, 1500, 1200, 3, 2},
    };
    int loaded = 0;
    for (const Batch& batch : batches) {
        SCOPED_TRACE(batch.what);
        for (int i = 0; i < batch.count; ++i) {
            ASSERT_TRUE(Load("picture" + std::to_string(loaded++), batch.width, batch.height));
        }
        EXPECT_EQ(Usage().sharedPages, batch.sharedPages);
        EXPECT_EQ(Usage().ownTextures, batch.ownTextures);
        EXPECT_EQ(Usage().pictures, loaded);
    }
    // Every picture still shows its own first pixel.
    const RgbaPixels pattern = PatternPixels(1, 1, 1);
    for (int i = 0; i < loaded; i += 37) {
        SCOPED_TRACE(i);
        const Rgba drawn = FirstPixelDrawn("picture" + std::to_string(i));
        EXPECT_NEAR(drawn.r, pattern[0] * pattern[3] / 255, 1);
    }
}

TEST_F(ImagePackingTest, GivesPagesBackWhenTheirPicturesGo)
{
    const int before = TextureCounter::Live();
    ASSERT_TRUE(Load("a", 40, 40));
    ASSERT_TRUE(Load("b", 40, 40));
    ASSERT_TRUE(Load("large", 700, 10));
    EXPECT_EQ(TextureCounter::Live(), before + 2);
    EXPECT_TRUE(images->Unload("a"));
    EXPECT_EQ(TextureCounter::Live(), before + 2) << "b still needs the page";
    EXPECT_TRUE(images->Unload("large"));
    EXPECT_EQ(TextureCounter::Live(), before + 1);
    // Reloading a name in place takes no second texture.
    ASSERT_TRUE(Load("b", 30, 30));
    ASSERT_TRUE(Load("b", 20, 20));
    EXPECT_EQ(TextureCounter::Live(), before + 1);
    EXPECT_TRUE(images->SetFilter("b", ImageFilter::Linear));
    EXPECT_EQ(TextureCounter::Live(), before + 1) << "the nearest page went with its last picture";
    images.reset();
    EXPECT_EQ(TextureCounter::Live(), before);
}

TEST_F(ImagePackingTest, UploadsEveryPageAgainAfterADeviceReset)
{
    ASSERT_TRUE(Load("packed", 8, 8));
    ASSERT_TRUE(Load("own", 600, 3));
    const Rgba packedBefore = FirstPixelDrawn("packed");
    const Rgba ownBefore = FirstPixelDrawn("own");
    const int created = TextureCounter::Created();
    const int live = TextureCounter::Live();
    SDL_Event reset{};
    reset.type = SDL_EVENT_RENDER_DEVICE_RESET;
    reset.render.windowID = SDL_GetWindowID(window);
    ASSERT_TRUE(SDL_PushEvent(&reset)) << SDL_GetError();

    EXPECT_EQ(FirstPixelDrawn("packed"), packedBefore);
    EXPECT_EQ(FirstPixelDrawn("own"), ownBefore);
    EXPECT_EQ(TextureCounter::Created(), created + 2) << "both textures made again";
    EXPECT_EQ(TextureCounter::Live(), live);
    FirstPixelDrawn("packed");
    EXPECT_EQ(TextureCounter::Created(), created + 2) << "once per reset";
}

TEST_F(ImagePackingTest, PicturesOfADestroyedRendererKeepTheirPixelsAndDrawNothing)
{
    ASSERT_TRUE(Load("packed", 8, 8));
    const ImageHandle image = images->Get("packed");
    renderer.Destroy();
    EXPECT_EQ(Copied(image.GetPixels()), PatternPixels(8, 8, 1));
    images.reset();
    EXPECT_FALSE(image) << "a handle outliving its registry names no picture";
    renderer.DrawImage(image, 0.0f, 0.0f);
    // TearDown destroys the renderer again, which does nothing.
}

// Many pictures loaded and most unloaded again, round after round, as a game's levels do: the
// pages hold at most twice what the pictures still loaded take (their cells: pixels and gutter),
// plus one page.
TEST_F(ImagePackingTest, SpaceOfUnloadedPicturesIsReused)
{
    struct Churn {
        const char* what;
        int rounds;
        int loaded;
        int keptOneIn;
        int width;
        int height;
    };
    const Churn churns[] = {
        {"one size, 1 in 100 kept", 12, 1000, 100, 40, 40},
        {"odd sizes, 1 in 7 kept", 6, 400, 7, 0, 0},
    };
    const std::size_t pageBytes = std::size_t{1024} * 1024 * 4;
    for (const Churn& churn : churns) {
        SCOPED_TRACE(churn.what);
        images.emplace(renderer.GetSDLRenderer());
        std::vector<std::string> pngs;
        for (int size = 0; size < 8; ++size) {
            const int w = churn.width > 0 ? churn.width : 9 + 13 * size;
            const int h = churn.height > 0 ? churn.height : 70 - 7 * size;
            pngs.push_back(EncodedPng(w, h, PatternPixels(w, h, static_cast<std::uint8_t>(size))));
        }
        int next = 0;
        std::vector<int> kept;
        for (int round = 0; round < churn.rounds; ++round) {
            std::vector<std::string> names;
            for (int i = 0; i < churn.loaded; ++i) {
                names.push_back(PictureName(next++));
                const std::string& png = pngs[static_cast<std::size_t>(next) % pngs.size()];
                ASSERT_TRUE(images->LoadFromMemory(names.back(), AsBytes(png)));
            }
            for (int i = 0; i < churn.loaded; ++i) {
                if (i % churn.keptOneIn != 0) {
                    ASSERT_TRUE(images->Unload(names[static_cast<std::size_t>(i)]));
                } else {
                    kept.push_back(next - churn.loaded + i);
                }
            }
            const ImageAtlas::Usage usage = Usage();
            ASSERT_LE(usage.textureBytes, 2 * usage.cellBytes + pageBytes)
                << "round " << round << ": " << usage.sharedPages << " pages for " << usage.pictures
                << " pictures";
        }
        const int keptARound = (churn.loaded + churn.keptOneIn - 1) / churn.keptOneIn;
        EXPECT_EQ(Usage().pictures, churn.rounds * keptARound);
        // Pictures moved off emptied pages still show their own corners.
        for (std::size_t k = 0; k < kept.size(); k += 7) {
            const int i = kept[k];
            SCOPED_TRACE(i);
            const ImageHandle image = images->Get(PictureName(i));
            const int w = image.GetWidth();
            const int h = image.GetHeight();
            const RgbaPixels pattern = PatternPixels(w, h, static_cast<std::uint8_t>((i + 1) % 8));
            renderer.Clear();
            renderer.DrawImage(image, 0.0f, 0.0f);
            const auto last = static_cast<std::size_t>(w * h - 1) * 4;
            EXPECT_NEAR(PixelAt(0, 0).g, pattern[1] * pattern[3] / 255, 1);
            EXPECT_NEAR(PixelAt(w - 1, h - 1).g, pattern[last + 1] * pattern[last + 3] / 255, 1);
        }
    }
}
