// The one budget of a renderer's atlas pages: picture pages counted beside the glyph pages and
// outside their limit, never released by it, and one device reset restoring every page, text
// and pictures alike, whichever is drawn first.
#include "AtlasPixelCheck.h"
#include "ImageRendererTest.h"
#include "RobotoRendererTest.h"
#include "TextureCounter.h"
#include "pinewhistle/graphics/images/ImageManager.h"
#include "pinewhistle/text/TextBlock.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

using namespace pinewhistle;

namespace {

// Draws two pictures and two texts through one SDL renderer and reads page and byte counts from
// GetAtlasUsage, where glyph and picture pages have separate fields. SetUp loads the pictures, so
// their pages are counted before any picture is drawn. One test moves the glyph limit and unloads
// the pictures, watching which counts follow; the other compares frames, counts and newly made
// textures on both sides of a pushed reset event.
constexpr SDL_Color kBackground{40, 80, 120, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
// An 8 × 8 picture packs on a shared page of 1024 × 1024; one 600 pixels wide has its own.
constexpr std::size_t kPictureBytes = std::size_t{1024} * 1024 * 4 + std::size_t{600} * 3 * 4;

class AtlasBudgetTest : public RobotoRendererTest {
protected:
    void SetUp() override
    {
        RobotoRendererTest::SetUp();
        images.emplace(renderer.GetSDLRenderer());
        check.emplace(renderer.GetSDLRenderer(), fonts, textRenderer, kBackground);
        const std::string packed = EncodedPng(8, 8, PatternPixels(8, 8, 1));
        const std::string own = EncodedPng(600, 3, PatternPixels(600, 3, 2));
        ASSERT_TRUE(images->LoadFromMemory("packed", AsBytes(packed)));
        ASSERT_TRUE(images->LoadFromMemory("own", AsBytes(own)));
    }
    void TearDown() override
    {
        // The pictures go first, so that their pages are released before the base fixture takes
        // anything down.
        images.reset();
        RobotoRendererTest::TearDown();
    }

    // The wide picture covers rows 190 to 192, well below where the texts start, so both kinds
    // stay visible in one frame.
    void DrawPictures()
    {
        renderer.DrawImage(images->Get("packed"), 300.0f, 10.0f);
        renderer.DrawImage(images->Get("own"), 0.0f, 190.0f);
    }
    // One text is drawn directly and one through a block, which holds a texture of its own outside
    // the pages.
    void DrawTexts(TextBlock& block)
    {
        EXPECT_TRUE(
            textRenderer.DrawText("Roboto", Latin1("Pictures and text"), 24, kWhite, 5, 20));
        EXPECT_TRUE(textRenderer.Draw(block, 5, 80));
    }

    // Both stay empty until SetUp, because they are built from the SDL renderer, which is asked
    // for only after the base SetUp has run.
    std::optional<ImageManager> images;
    std::optional<AtlasPixelCheck> check;
};

} // namespace

TEST_F(AtlasBudgetTest, CountsPicturePagesBesideGlyphPagesAndNeverReleasesThem)
{
    TextBlock block("Roboto", u8"A kept label", 20, kWhite);
    DrawTexts(block);
    TextRenderer::AtlasUsage usage = textRenderer.GetAtlasUsage();
    // One shared page and one page of the wide picture's own: 4194304 + 7200 = 4201504 bytes.
    EXPECT_EQ(usage.picturePages, 2U);
    EXPECT_EQ(usage.pictureBytes, kPictureBytes);
    EXPECT_GE(usage.pages, 1U);

    // Smaller than the pictures' pages: the glyphs still fit under it.
    const std::size_t limit = 256 * 1024;
    // This limit is 262144 bytes, a sixteenth of the shared picture page alone, so it could not be
    // met if pictures counted against it.
    textRenderer.SetAtlasMemoryLimit(limit);
    DrawTexts(block);
    usage = textRenderer.GetAtlasUsage();
    EXPECT_GE(usage.pages, 1U);
    EXPECT_LE(usage.bytes, limit);
    EXPECT_EQ(usage.pictureBytes, kPictureBytes);

    check->ClearToBackground();
    DrawPictures();
    const Frame pictures = check->Capture();
    // Zero empties the glyph pages at once, with no draw in between. The pictures are then drawn
    // again and must match the frame captured just before.
    textRenderer.SetAtlasMemoryLimit(0);
    usage = textRenderer.GetAtlasUsage();
    EXPECT_EQ(usage.pages, 0U);
    EXPECT_EQ(usage.bytes, 0U);
    EXPECT_EQ(usage.picturePages, 2U);
    check->ClearToBackground();
    DrawPictures();
    EXPECT_EQ(check->Capture(), pictures);

    // Unloading is what gives picture pages back: each page here holds a single picture and leaves
    // the count with it.
    ASSERT_TRUE(images->Unload("packed"));
    ASSERT_TRUE(images->Unload("own"));
    usage = textRenderer.GetAtlasUsage();
    EXPECT_EQ(usage.picturePages, 0U);
    EXPECT_EQ(usage.pictureBytes, 0U);
}

struct DrawOrder {
    const char* what;
    bool picturesFirst;
};

TEST_F(AtlasBudgetTest, OneResetRestoresEveryPageWhicheverIsDrawnFirst)
{
    const std::vector<DrawOrder> orders = {{"pictures first", true}, {"text first", false}};
    TextBlock block("Roboto", u8"A kept label", 20, kWhite);
    for (const DrawOrder& order : orders) {
        SCOPED_TRACE(order.what);
        // One function draws both frames of a round, so the frame after the reset repeats the same
        // calls in the same order.
        const std::function<void()> draw = [&] {
            check->ClearToBackground();
            if (order.picturesFirst) {
                DrawPictures();
            }
            DrawTexts(block);
            if (!order.picturesFirst) {
                DrawPictures();
            }
        };
        draw();
        const Frame before = check->Capture();
        const TextRenderer::AtlasUsage usageBefore = textRenderer.GetAtlasUsage();
        // Read after the first draw, so that only textures made from the reset onwards count.
        const int created = TextureCounter::Created();
        SDL_Event reset{};
        reset.type = SDL_EVENT_RENDER_DEVICE_RESET;
        reset.render.windowID = SDL_GetWindowID(window);
        // The test polls no events itself, so the reset has to take effect through the push or the
        // draw that follows.
        ASSERT_TRUE(SDL_PushEvent(&reset)) << SDL_GetError();

        draw();
        EXPECT_EQ(check->Capture(), before);
        const TextRenderer::AtlasUsage usage = textRenderer.GetAtlasUsage();
        // Restoring replaces pages and adds none. With one glyph page and two picture pages, four
        // textures are made: three pages and the block's.
        EXPECT_EQ(usage.pages, usageBefore.pages);
        EXPECT_EQ(usage.picturePages, usageBefore.picturePages);
        // Each page once, and the block's own texture anew: its pixels are not kept.
        EXPECT_EQ(TextureCounter::Created(),
                  created + static_cast<int>(usage.pages + usage.picturePages) + 1);
    }
    EXPECT_TRUE(log.Messages().empty());
}
