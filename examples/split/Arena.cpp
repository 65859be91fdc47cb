// Arena: tiles, ponds, rocks, trees and gems, each a shape or a frame of the flyers sheet
// (examples/images/draw_pictures.py); the renderer's camera places them, and a view sends SDL
// only what it sees.
#include "Arena.h"

#include <cmath>

namespace pw = pinewhistle;

namespace {

// Scatters a meadow's contents from one seeded generator and draws them in layers from the ground
// up. The generator lives on after construction, because taking a gem draws a fresh place from it;
// the same seed and the same order of takings therefore give the same arena. Updating only
// advances the gem animation, whose current frame the const drawing pass reads.
constexpr float kTile = 150.0f;
constexpr int kGems = 12;
constexpr int kRocks = 14;
constexpr int kPonds = 6;
constexpr int kTrees = 40;
constexpr SDL_Color kGrass{78, 150, 70, 255};
constexpr SDL_Color kGrassLight{92, 166, 80, 255};
constexpr SDL_Color kWater{50, 110, 190, 255};
constexpr SDL_Color kShore{200, 190, 140, 255};
constexpr SDL_Color kRock{120, 118, 112, 255};
constexpr SDL_Color kRockTop{160, 158, 150, 255};
constexpr SDL_Rect kTree{64, 24, 32, 48};
constexpr int kGemTop = 24;
constexpr int kGemSide = 16;
constexpr float kScale = 2.0f;

// The same numbers from the same seed with every standard library (a distribution's are its
// own): a share of the way from low to high.
float Between(std::mt19937& random, float low, float high)
{
    // The divisor is 2 to the 32nd, one more than the generator's largest value, so a draw of
    // 2147483648 is a share of 0.5 and turns 40 to 90 into 65. The division is done in double;
    // narrowing to float can round the largest draws up to 1, so high itself can come back.
    return low + (high - low) * static_cast<float>(static_cast<double>(random()) / 4294967296.0);
}

std::vector<SDL_Rect> GemFrames()
{
    std::vector<SDL_Rect> frames;
    for (int frame = 0; frame < 4; ++frame) {
        // The four frames lie side by side at x 0, 16, 32 and 48, ending where the tree's region
        // begins at 64.
        frames.push_back({frame * kGemSide, kGemTop, kGemSide, kGemSide});
    }
    return frames;
}

} // namespace

Arena::Arena(std::uint32_t seed) : random(seed), glint(GemFrames(), 6.0f, true)
{
    // The order of these loops is part of the layout: all four draw from the same generator, so
    // changing one count or swapping two loops moves everything laid afterwards.
    for (int i = 0; i < kPonds; ++i) {
        ponds.push_back(SomewhereOpen());
    }
    for (int i = 0; i < kRocks; ++i) {
        const SDL_FPoint at = SomewhereOpen();
        rocks.push_back({at.x, at.y, Between(random, 40.0f, 90.0f), Between(random, 30.0f, 60.0f)});
    }
    for (int i = 0; i < kTrees; ++i) {
        trees.push_back(SomewhereOpen());
    }
    for (int i = 0; i < kGems; ++i) {
        gems.push_back(SomewhereOpen());
    }
}

SDL_FPoint Arena::SomewhereOpen()
{
    constexpr float kMargin = 80.0f;
    // Braces evaluate left to right, so x takes the first draw and y the second. With the present
    // bounds x falls in 80 to 2320 and y in 80 to 1720.
    return {Between(random, kBounds.x + kMargin, kBounds.x + kBounds.w - kMargin),
            Between(random, kBounds.y + kMargin, kBounds.y + kBounds.h - kMargin)};
}

void Arena::Update(float dt)
{
    glint.Advance(dt);
}

int Arena::TakeGemsNear(SDL_FPoint point, float reach)
{
    int taken = 0;
    for (SDL_FPoint& gem : gems) {
        if (std::hypot(gem.x - point.x, gem.y - point.y) < reach) {
            // The gem is overwritten in its own slot, so the count stays at kGems and the loop
            // visits each slot once: a gem that lands within reach again waits for the next call.
            gem = SomewhereOpen();
            ++taken;
        }
    }
    return taken;
}

void Arena::Draw(pw::Renderer& renderer, const pw::ImageHandle& sheet) const
{
    // Every tile is sent to the renderer, which passes on only those the view shows.
    const int columns = static_cast<int>(kBounds.w / kTile);
    const int rows = static_cast<int>(kBounds.h / kTile);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            renderer.DrawRect(static_cast<int>(kBounds.x + column * kTile),
                              static_cast<int>(kBounds.y + row * kTile), static_cast<int>(kTile),
                              static_cast<int>(kTile),
                              (row + column) % 2 == 0 ? kGrass : kGrassLight);
        }
    }
    // Later shapes cover earlier ones, so the shore goes down before the smaller water, which
    // leaves a rim of it showing.
    for (const SDL_FPoint& pond : ponds) {
        renderer.DrawEllipse(pond, 130.0f, 80.0f, kShore);
        renderer.DrawEllipse(pond, 118.0f, 68.0f, kWater);
    }
    for (const SDL_FRect& rock : rocks) {
        renderer.DrawRect(static_cast<int>(rock.x), static_cast<int>(rock.y),
                          static_cast<int>(rock.w), static_cast<int>(rock.h), kRock);
        // The top is inset by 6 on the left and right. The smallest rock, 40 by 30, still gets a
        // top 28 wide and 15 high.
        renderer.DrawRect(static_cast<int>(rock.x) + 6, static_cast<int>(rock.y) + 6,
                          static_cast<int>(rock.w) - 12, static_cast<int>(rock.h) / 2, kRockTop);
    }
    for (const SDL_FPoint& tree : trees) {
        // The origin is the bottom middle of the frame, so the tree's point is where its trunk
        // stands.
        renderer.DrawImage(sheet, {.x = tree.x,
                                   .y = tree.y,
                                   .region = kTree,
                                   .origin = {kTree.w / 2.0f, static_cast<float>(kTree.h)},
                                   .scaleX = kScale,
                                   .scaleY = kScale});
    }
    for (const SDL_FPoint& gem : gems) {
        renderer.DrawImage(sheet, {.x = gem.x,
                                   .y = gem.y,
                                   .region = glint.Frame(),
                                   .origin = {kGemSide / 2.0f, kGemSide / 2.0f},
                                   .scaleX = kScale,
                                   .scaleY = kScale});
    }
}
