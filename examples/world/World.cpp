// World: the ground as a strip of convex quads, the islands as ellipses and the trees and gems
// as frames of the flyers sheet (examples/images/draw_pictures.py), all in world units: the
// renderer's camera places them, and what lies outside its view is never sent to SDL.
#include "World.h"

#include <cmath>
#include <random>

namespace pw = pinewhistle;

namespace {

// Lays out islands, gems and trees once from a seed, and derives the ground from a fixed formula
// instead of storing it. Ground strips and trees both ask that formula for their height, so they
// agree wherever it is changed. After construction only the gems' taken flags and the shared
// animation change. Drawing goes from back to front and has a reduced form for the map.
constexpr float kGroundStep = 80.0f;
constexpr float kGrassDepth = 24.0f;
constexpr int kIslands = 10;
constexpr int kGemsInTheAir = 14;
constexpr float kIslandDepth = 30.0f;
constexpr SDL_Color kSoil{112, 82, 52, 255};
constexpr SDL_Color kGrass{72, 156, 64, 255};
constexpr SDL_Color kGemOnMap{90, 240, 255, 255};
// The sheet's frames (draw_pictures.py): a 32 x 48 tree, 16 x 16 gems, all drawn twice as large.
constexpr SDL_Rect kTree{64, 24, 32, 48};
constexpr int kGemTop = 24;
constexpr int kGemSide = 16;
constexpr float kScale = 2.0f;

// The same numbers from the same seed with every standard library (a distribution's are its
// own): a share of the way from low to high.
float Between(std::mt19937& random, float low, float high)
{
    // The generator's 32-bit value over 2 to the 32nd gives the share: a draw of 1073741824 is
    // 0.25, which turns 180 to 420 into 240. Rounding to float can make the share exactly 1.
    return low + (high - low) * static_cast<float>(static_cast<double>(random()) / 4294967296.0);
}

std::vector<SDL_Rect> GemFrames()
{
    std::vector<SDL_Rect> frames;
    for (int frame = 0; frame < 4; ++frame) {
        frames.push_back({frame * kGemSide, kGemTop, kGemSide, kGemSide});
    }
    return frames;
}

} // namespace

World::World(std::uint32_t seed) : glint(GemFrames(), 6.0f, true)
{
    // A local generator is enough, since nothing is laid out after construction. Islands, free
    // gems and trees draw from it in turn, so a change to an earlier loop shifts the later ones.
    std::mt19937 random(seed);
    const float width = kBounds.w / kIslands;
    for (int i = 0; i < kIslands; ++i) {
        // Each island keeps to the middle of its own tenth of the width, between 0.3 and 0.7 of
        // it, so neighbouring centres are at least 0.6 of a tenth apart.
        const SDL_FPoint centre{width * (static_cast<float>(i) + Between(random, 0.3f, 0.7f)),
                                Between(random, 380.0f, 1050.0f)};
        islands.push_back({centre, Between(random, 90.0f, 150.0f)});
        // y grows downwards, so this gem hangs 70 units above its island's centre.
        gems.push_back({{centre.x, centre.y - 70.0f}, false});
    }
    for (int i = 0; i < kGemsInTheAir; ++i) {
        // The lowest of these, at 1150, is still above the ground's highest possible point, 1280.
        gems.push_back(
            {{Between(random, 200.0f, kBounds.w - 200.0f), Between(random, 200.0f, 1150.0f)},
             false});
    }
    // The step is at least 180, so the loop always ends; the trees come out in order from left to
    // right.
    for (float x = 120.0f; x < kBounds.w; x += Between(random, 180.0f, 420.0f)) {
        trees.push_back(x);
    }
}

void World::Update(float dt)
{
    glint.Advance(dt);
}

float World::GroundAt(float x)
{
    // Two waves of different lengths make hills that don't visibly repeat. The result stays within
    // 110 of 1390, from 1280 at the highest to 1500 at the lowest; at x 0 it is about 1424.
    return 1390.0f + 70.0f * std::sin(x / 310.0f) + 40.0f * std::sin(x / 127.0f + 1.0f);
}

int World::TakeGemsNear(SDL_FPoint point, float reach)
{
    int taken = 0;
    for (Gem& gem : gems) {
        // A taken gem stays in the list with its flag set, so it counts once however long the
        // player stays near, and GemCount keeps giving the full number, 24, for GemsLeft to be
        // compared with.
        if (!gem.taken && std::hypot(gem.at.x - point.x, gem.at.y - point.y) < reach) {
            gem.taken = true;
            ++taken;
        }
    }
    return taken;
}

int World::GemCount() const
{
    return static_cast<int>(gems.size());
}

int World::GemsLeft() const
{
    int left = 0;
    for (const Gem& gem : gems) {
        left += gem.taken ? 0 : 1;
    }
    return left;
}

void World::Draw(pw::Renderer& renderer, const pw::ImageHandle& sheet, Detail detail) const
{
    DrawIslands(renderer);
    // The map leaves the trees out and draws gems as circles, so with Detail::Map the sheet isn't
    // used and an empty handle will do, as the minimap passes.
    if (detail == Detail::Full) {
        DrawTrees(renderer, sheet);
    }
    // The ground follows the trees so that it covers the feet of their trunks, which reach 8 units
    // below its surface.
    DrawGround(renderer);
    DrawGems(renderer, sheet, detail);
}

void World::DrawGround(pw::Renderer& renderer) const
{
    for (float x = 0.0f; x < kBounds.w; x += kGroundStep) {
        const float next = x + kGroundStep;
        const float here = GroundAt(x);
        const float there = GroundAt(next);
        // Each strip ends at the height where the next begins, so the surface has no steps.
        // Upright sides keep the quads convex, as long as the world's bottom lies below the
        // ground.
        const SDL_FPoint soil[] = {{x, here}, {next, there}, {next, kBounds.h}, {x, kBounds.h}};
        const SDL_FPoint grass[] = {
            {x, here}, {next, there}, {next, there + kGrassDepth}, {x, here + kGrassDepth}};
        renderer.DrawPolygon(soil, kSoil);
        // Grass goes over the soil's top edge, so it must be drawn second.
        renderer.DrawPolygon(grass, kGrass);
    }
}

void World::DrawTrees(pw::Renderer& renderer, const pw::ImageHandle& sheet) const
{
    for (const float x : trees) {
        // Its trunk's foot a little into the grass.
        renderer.DrawImage(sheet, {.x = x,
                                   .y = GroundAt(x) + 8.0f,
                                   .region = kTree,
                                   .origin = {kTree.w / 2.0f, static_cast<float>(kTree.h)},
                                   .scaleX = kScale,
                                   .scaleY = kScale});
    }
}

void World::DrawIslands(pw::Renderer& renderer) const
{
    for (const Island& island : islands) {
        // Soil first, a little lower and narrower, so that the grass lies over it and juts out at
        // the sides.
        renderer.DrawEllipse({island.centre.x, island.centre.y + kIslandDepth / 2.0f},
                             island.halfWidth * 0.8f, kIslandDepth * 1.5f, kSoil);
        renderer.DrawEllipse(island.centre, island.halfWidth, kIslandDepth / 2.0f, kGrass);
    }
}

void World::DrawGems(pw::Renderer& renderer, const pw::ImageHandle& sheet, Detail detail) const
{
    for (const Gem& gem : gems) {
        if (gem.taken) {
            continue;
        }
        if (detail == Detail::Map) {
            renderer.DrawCircle(gem.at, 40.0f, kGemOnMap);
            continue;
        }
        // One animation serves all gems, so they glint in step; the origin centres each on the
        // point that TakeGemsNear measures from.
        renderer.DrawImage(sheet, {.x = gem.at.x,
                                   .y = gem.at.y,
                                   .region = glint.Frame(),
                                   .origin = {kGemSide / 2.0f, kGemSide / 2.0f},
                                   .scaleX = kScale,
                                   .scaleY = kScale});
    }
}
