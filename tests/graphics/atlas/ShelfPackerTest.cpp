// The one shelf packer of both atlases: rectangles never overlap, and the space of rectangles
// given back is taken again, by rectangles of the same size and, once shelves are empty, of
// any height.
#include "graphics/atlas/ShelfPacker.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pinewhistle;

namespace {

// Drives the packer with plain sizes and judges it by the corners it hands out. Fill reserves one
// size until it is refused and records each rectangle with its size, because Free needs both
// corner and size. Tests then free some of those records, fill again and use Overlap to compare
// the new rectangles with the ones still held.
struct Placed {
    SDL_Point corner;
    int width;
    int height;
};

// Both axes are half-open, so rectangles that only touch do not overlap: for 10-wide ones at x 0
// and x 10, 10 < 10 fails.
bool Overlap(const Placed& a, const Placed& b)
{
    return a.corner.x < b.corner.x + b.width && b.corner.x < a.corner.x + a.width &&
           a.corner.y < b.corner.y + b.height && b.corner.y < a.corner.y + a.height;
}

// Reserves width × height until the page is full; answers what was placed.
std::vector<Placed> Fill(ShelfPacker& packer, int width, int height)
{
    std::vector<Placed> placed;
    SDL_Point corner{};
    // The first refusal ends the loop, so the result keeps the packer's own order, which the tests
    // below index into.
    while (packer.Reserve(width, height, corner)) {
        placed.push_back({corner, width, height});
    }
    return placed;
}

} // namespace

TEST(ShelfPacker, RefusesWhatCannotFit)
{
    struct Case {
        const char* what;
        int width;
        int height;
    };
    const Case cases[] = {
        {"empty", 0, 4}, {"no height", 4, 0}, {"too wide", 65, 4}, {"too tall", 4, 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new packer for each case, so that Empty shows this one refusal left nothing behind.
        // The sizes 65 and 33 are one past the page's sides.
        ShelfPacker packer(64, 32);
        SDL_Point corner{};
        EXPECT_FALSE(packer.Reserve(c.width, c.height, corner));
        EXPECT_TRUE(packer.Empty());
    }
}

TEST(ShelfPacker, FillsShelvesLeftToRightAndTheShortestShelfFirst)
{
    ShelfPacker packer(64, 64);
    SDL_Point corner{};
    ASSERT_TRUE(packer.Reserve(30, 20, corner));
    EXPECT_EQ(corner.x, 0);
    ASSERT_TRUE(packer.Reserve(30, 10, corner));
    EXPECT_EQ(corner.x, 30) << "a shorter rectangle fits beside a taller one";
    ASSERT_TRUE(packer.Reserve(30, 10, corner));
    EXPECT_EQ(corner.y, 20) << "a full shelf opens the next below";
    // Both shelves have room: 4 columns are left on the upper and 34 on the lower. The lower
    // wastes 5 rows, the upper would waste 15.
    ASSERT_TRUE(packer.Reserve(4, 5, corner));
    EXPECT_EQ(corner.y, 20) << "the 10-row shelf, not the 20-row one";
    // Shelves of 20 and 10 rows; the 5-row rectangle opened none.
    EXPECT_EQ(packer.UsedHeight(), 30);
}

TEST(ShelfPacker, TakesBackWhatIsFreedWithoutOverlap)
{
    struct Case {
        const char* what;
        int width;
        int height;
        int freedWidth;
        int freedHeight;
    };
    // Each fills a page, frees every other rectangle, then fills it again with the second size.
    const Case cases[] = {
        {"same size", 10, 10, 10, 10},
        {"narrower, same height", 10, 10, 4, 10},
        {"shorter", 10, 10, 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShelfPacker packer(100, 100);
        std::vector<Placed> placed = Fill(packer, c.width, c.height);
        ASSERT_EQ(placed.size(), 100u);
        std::vector<Placed> kept;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            // Ten rectangles stand on each shelf, so freeing the even ones leaves five gaps 10
            // wide on each and no shelf empty. The space must be found again inside shelves still
            // in use.
            if (i % 2 == 0) {
                packer.Free(placed[i].corner, placed[i].width, placed[i].height);
            } else {
                kept.push_back(placed[i]);
            }
        }
        const std::vector<Placed> again = Fill(packer, c.freedWidth, c.freedHeight);
        EXPECT_FALSE(again.empty());
        // Only the kept rectangles matter here; the new ones are meant to lie where freed ones
        // were.
        for (const Placed& a : again) {
            for (const Placed& k : kept) {
                ASSERT_FALSE(Overlap(a, k));
            }
        }
    }
}

TEST(ShelfPacker, EmptyShelvesJoinAndTakeAnyHeight)
{
    ShelfPacker packer(64, 64);
    // A 64-wide rectangle takes a whole shelf, which gives eight shelves starting at rows 0, 8, 16
    // and so on to 56.
    std::vector<Placed> placed = Fill(packer, 64, 8);
    ASSERT_EQ(placed.size(), 8u);
    // Shelves 2 to 5 emptied: 32 rows together, taken by one 30-row rectangle.
    for (std::size_t i = 2; i < 6; ++i) {
        packer.Free(placed[i].corner, 64, 8);
    }
    SDL_Point corner{};
    // The freed rows are 16 to 47. The 30-row rectangle takes 16 to 45 and leaves 46 and 47,
    // enough for two full-width rows but not three; beside it only 44 columns remain.
    ASSERT_TRUE(packer.Reserve(20, 30, corner));
    EXPECT_EQ(corner.y, 16);
    ASSERT_TRUE(packer.Reserve(64, 2, corner)) << "the rows left below it are a shelf too";
    EXPECT_EQ(corner.y, 46);
    EXPECT_FALSE(packer.Reserve(64, 3, corner));
}

TEST(ShelfPacker, AnEmptyPageIsWhollyFreeAgain)
{
    ShelfPacker packer(64, 64);
    std::vector<Placed> placed = Fill(packer, 7, 9);
    // Freed last to first, with Empty asked before each one: a single remaining rectangle must
    // keep the page from counting as empty.
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        EXPECT_FALSE(packer.Empty());
        packer.Free(it->corner, it->width, it->height);
    }
    EXPECT_TRUE(packer.Empty());
    EXPECT_EQ(packer.UsedHeight(), 0);
    SDL_Point corner{};
    // The fill made seven shelves of 9 rows. A rectangle the size of the page fits only once all
    // of them are dissolved.
    EXPECT_TRUE(packer.Reserve(64, 64, corner));
}

TEST(ShelfPacker, GrowingKeepsWhatWasPlaced)
{
    ShelfPacker packer(16, 16);
    const std::vector<Placed> placed = Fill(packer, 8, 8);
    ASSERT_EQ(placed.size(), 4u);
    packer.Grow(32, 32);
    const std::vector<Placed> added = Fill(packer, 8, 8);
    // A 32 × 32 page holds 16 of these. The two old shelves gain two places each and the new rows
    // below hold eight, so both the added width and the added height must be used.
    EXPECT_EQ(added.size(), 12u);
    for (const Placed& a : added) {
        for (const Placed& p : placed) {
            ASSERT_FALSE(Overlap(a, p));
        }
    }
}
