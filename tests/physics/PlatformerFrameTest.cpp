// A platformer's two kinds of motion in one scene, run through the kit on the fixed step: a
// character moved by hand with MoveAndSlide, walking off a ledge, landing and stopping at a
// wall of grid cells, and a stack of crates falling under Box2D onto the same cells traced into
// chains, drawn by the physics debug draw. The frame is kept as a golden.
#include "pinewhistle/collision/CollisionMap.h"
#include "pinewhistle/collision/SolidCellGrid.h"
#include "pinewhistle/graphics/Renderer.h"
#include "pinewhistle/physics/PhysicsWorld.h"
#include "pinewhistle/scenes/Scene.h"
#include "pinewhistle/testing/GoldenFrame.h"
#include "pinewhistle/testing/HeadlessGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace pinewhistle;

namespace {

constexpr int kCell = 16;
constexpr float kWalk = 90.0f;
constexpr float kGravity = 900.0f;

// 20 x 15 cells: a floor along the bottom row, a ledge on the left at row 9, a wall of four cells
// in column 10 standing on the floor.
SolidCellGrid Level()
{
    SolidCellGrid grid(20, 15, kCell, kCell);
    for (int column = 0; column < 20; ++column) {
        grid.SetSolid(column, 14, true);
    }
    for (int column = 0; column < 6; ++column) {
        grid.SetSolid(column, 9, true);
    }
    for (int row = 10; row < 14; ++row) {
        grid.SetSolid(10, row, true);
    }
    return grid;
}

class PlatformerScene : public Scene {
public:
    static inline SDL_FRect lastPlayer{};
    static inline std::vector<SDL_FPoint> lastCrates;

    PlatformerScene() : grid(Level()), world(16.0f)
    {
        map.SetGrid(&grid);
        // The same cells ground the crates, traced into one chain per region.
        const BodyHandle ground = world.CreateBody({.type = BodyType::Static});
        EXPECT_TRUE(world.AddSolidGrid(ground, grid));
        const float offsets[] = {0.0f, 3.0f, -2.0f, 4.0f};
        for (int i = 0; i < 4; ++i) {
            const BodyHandle crate = world.CreateBody(
                {.position = {250.0f + offsets[i], 150.0f - 24.0f * static_cast<float>(i)}});
            EXPECT_TRUE(world.AddBox(crate, 16, 16, {.friction = 0.6f}));
            crates.push_back(crate);
        }
    }

    void Update(float dt) override
    {
        velocity.y += kGravity * dt;
        const MoveResult moved = map.MoveAndSlide(player, {velocity.x * dt, velocity.y * dt});
        player.x = moved.position.x;
        player.y = moved.position.y;
        if (moved.OnFloor()) {
            velocity.y = 0.0f;
        }
        world.Step(dt);
        lastPlayer = player;
        lastCrates.clear();
        for (const BodyHandle crate : crates) {
            lastCrates.push_back(world.GetPosition(crate));
        }
    }

    void Render(Renderer& renderer, TextRenderer&) override
    {
        renderer.Clear({20, 24, 48, 255});
        for (int row = 0; row < grid.Rows(); ++row) {
            for (int column = 0; column < grid.Columns(); ++column) {
                if (grid.IsSolid(column, row)) {
                    renderer.DrawRect(column * kCell, row * kCell, kCell, kCell,
                                      {90, 96, 110, 255});
                }
            }
        }
        renderer.DrawRect(static_cast<int>(player.x), static_cast<int>(player.y),
                          static_cast<int>(player.w), static_cast<int>(player.h),
                          {250, 210, 60, 255});
        world.DebugDraw(renderer);
    }

private:
    SolidCellGrid grid;
    CollisionMap map;
    PhysicsWorld world;
    std::vector<BodyHandle> crates;
    SDL_FRect player{20, 124, 12, 20};
    SDL_FPoint velocity{kWalk, 0.0f};
};

} // namespace

TEST(PlatformerFrame, WalksOffALedgeToAWallBesideFallenCrates)
{
    HeadlessGame game;
    EngineSettings settings;
    settings.window.title = "Platformer";
    settings.window.width = 320;
    settings.window.height = 240;
    settings.frame.delayMs = 0;
    settings.frame.fixedStep = 1.0f / 60.0f;
    settings.firstScene = [] { return std::make_unique<PlatformerScene>(); };
    ASSERT_TRUE(game.Start(settings));
    game.Step(16, 150);

    // Off the ledge at x 96, down to the floor, stopped by the wall at x 160.
    const SDL_FRect player = PlatformerScene::lastPlayer;
    EXPECT_EQ(player.x, 148.0f);
    EXPECT_EQ(player.y, 204.0f);
    // The crates have come to rest in a stack on the floor, within Box2D's skin.
    ASSERT_EQ(PlatformerScene::lastCrates.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(PlatformerScene::lastCrates[i].y, 216.0f - 16.0f * static_cast<float>(i), 1.5f);
    }

    FrameImage frame;
    std::string problem;
    ASSERT_TRUE(game.ReadFrame(frame, problem)) << problem;
    // Box2D turns crates with the C library's sine and cosine, which may round a last bit
    // differently on another system: a few edge pixels may move.
    const FrameComparison compared = GoldenFrame::Compare(
        frame, std::string(PINEWHISTLE_PHYSICS_GOLDENS) + "/platformer.png", {0, 0.01});
    EXPECT_TRUE(compared.matches) << compared.message;
}
