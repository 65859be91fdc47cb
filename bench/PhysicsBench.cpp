// Physics and collision timings, in one run:
//   - 1,000 dynamic boxes (kept awake) over a ground of 200 tiles merged into one chain: the
//     PhysicsWorld's step against Box2D stepping the same world directly, paired (the ratio of
//     their CPU times, median of the rounds), and the milliseconds of one step;
//   - a box moved and slid, and a ray cast, against a 4096 x 4096 grid with one cell in ten
//     solid: short moves (a frame's walk) and long ones (2,000 pixels), in microseconds a call,
//     and the longest one can be, across an empty grid of that size.
//   pinewhistle_physics_bench
#include "PairedRatio.h"
#include "pinewhistle/collision/CollisionMap.h"
#include "pinewhistle/collision/SolidCellGrid.h"
#include "pinewhistle/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace pw = pinewhistle;

namespace {

constexpr int kBodies = 1000;
constexpr int kColumns = 40;
constexpr float kTile = 32.0f;
constexpr int kGroundTiles = 200;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kSettleSteps = 120;
constexpr int kRounds = 21;
constexpr int kGrid = 4096;
constexpr int kQueries = 20000;

// Where body i starts: stacks of boxes over the middle of the ground, a little apart.
SDL_FPoint StartOf(int i)
{
    return {2400.0f + 36.0f * static_cast<float>(i % kColumns),
            kTile * 20.0f - 20.0f - 36.0f * static_cast<float>(i / kColumns)};
}

std::vector<SDL_FPoint> GroundPoints()
{
    std::vector<SDL_FPoint> points;
    for (int tile = 0; tile <= kGroundTiles; ++tile) {
        points.push_back({kTile * static_cast<float>(tile), kTile * 20.0f});
    }
    return points;
}

void BuildEngineWorld(pw::PhysicsWorld& world)
{
    const pw::BodyHandle ground = world.CreateBody({.type = pw::BodyType::Static});
    const std::vector<SDL_FPoint> points = GroundPoints();
    world.AddChain(ground, points, false);
    for (int i = 0; i < kBodies; ++i) {
        const pw::BodyHandle box = world.CreateBody({.position = StartOf(i), .allowSleep = false});
        world.AddBox(box, 32, 32);
    }
}

void BuildDirectWorld(b2World& world)
{
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    std::vector<b2Vec2> points;
    for (SDL_FPoint p : GroundPoints()) {
        points.emplace_back(p.x / 32.0f, p.y / 32.0f);
    }
    b2ChainShape chain;
    const b2Vec2 before = points.front() + (points.front() - points[1]);
    const b2Vec2 after = points.back() + (points.back() - points[points.size() - 2]);
    chain.CreateChain(points.data(), static_cast<int32>(points.size()), before, after);
    ground->CreateFixture(&chain, 0.0f);
    for (int i = 0; i < kBodies; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.allowSleep = false;
        def.position.Set(StartOf(i).x / 32.0f, StartOf(i).y / 32.0f);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 1.0f;
        fixture.friction = 0.2f;
        world.CreateBody(&def)->CreateFixture(&fixture);
    }
}

template <typename Call> double MicrosecondsPerCall(int calls, Call&& call)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) {
        call(i);
    }
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / calls;
}

void StepBench()
{
    pw::PhysicsWorld engine;
    BuildEngineWorld(engine);
    b2World direct(b2Vec2(0.0f, 9.8f));
    BuildDirectWorld(direct);
    for (int step = 0; step < kSettleSteps; ++step) {
        engine.Step(kStep);
        direct.Step(kStep, 8, 3);
    }
    const double ratio = PairedRatio::Measure([&] { engine.Step(kStep); },
                                              [&] { direct.Step(kStep, 8, 3); }, kRounds);
    const double engineMs = MicrosecondsPerCall(60, [&](int) { engine.Step(kStep); }) / 1000.0;
    const double directMs =
        MicrosecondsPerCall(60, [&](int) { direct.Step(kStep, 8, 3); }) / 1000.0;
    std::printf("physics: %d dynamic boxes over a chain of %d tiles: PhysicsWorld %.3f ms a "
                "step, Box2D directly %.3f ms; paired ratio %.3f\n",
                kBodies, kGroundTiles, engineMs, directMs, ratio);
}

void CollisionBench()
{
    std::mt19937 random(11);
    pw::SolidCellGrid grid(kGrid, kGrid, 16.0f, 16.0f);
    std::bernoulli_distribution solid(0.1);
    for (int row = 0; row < kGrid; ++row) {
        for (int column = 0; column < kGrid; ++column) {
            grid.SetSolid(column, row, solid(random));
        }
    }
    pw::CollisionMap map;
    map.SetGrid(&grid);
    std::uniform_real_distribution<float> across(0.0f, kGrid * 16.0f);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
    std::vector<SDL_FPoint> starts;
    std::vector<SDL_FPoint> longMoves;
    for (int i = 0; i < kQueries; ++i) {
        starts.push_back({across(random), across(random)});
        const float angle = turn(random);
        longMoves.push_back({2000.0f * std::cos(angle), 2000.0f * std::sin(angle)});
    }
    float sink = 0.0f;
    const auto box = [&](int i) {
        return SDL_FRect{starts[static_cast<std::size_t>(i)].x,
                         starts[static_cast<std::size_t>(i)].y, 12.0f, 20.0f};
    };
    const double shortMove = MicrosecondsPerCall(kQueries, [&](int i) {
        sink += map.MoveAndSlide(box(i), {3.0f, 5.0f}).position.x;
    });
    const double longMove = MicrosecondsPerCall(kQueries, [&](int i) {
        sink += map.MoveAndSlide(box(i), longMoves[static_cast<std::size_t>(i)]).position.x;
    });
    // Rays long enough to cross the grid: how far one walks before it meets a cell.
    const double longRay = MicrosecondsPerCall(kQueries, [&](int i) {
        const SDL_FPoint from = starts[static_cast<std::size_t>(i)];
        const SDL_FPoint move = longMoves[static_cast<std::size_t>(i)];
        const auto hit = map.Raycast(from, {from.x + move.x * 40.0f, from.y + move.y * 40.0f});
        sink += hit ? hit->distance : 0.0f;
    });
    // The most one move can cost: corner to corner over a grid with no solid cell on the way.
    pw::SolidCellGrid empty(kGrid, kGrid, 16.0f, 16.0f);
    map.SetGrid(&empty);
    const double emptyCrossing = MicrosecondsPerCall(100, [&](int) {
        sink += map.MoveAndSlide({1, 1, 12, 20}, {1e9f, 1e9f}).position.x;
    });
    std::printf("collision: a 12 x 20 box against a %d x %d grid (1 cell in 10 solid): "
                "move and slide by (3, 5) %.3f us, by 2,000 pixels %.3f us; a ray across it "
                "%.3f us; a move of 1e9 pixels over an empty grid of that size %.1f us (%g)\n",
                kGrid, kGrid, shortMove, longMove, longRay, emptyCrossing,
                static_cast<double>(sink > 0.0f));
}

} // namespace

int main()
{
    StepBench();
    CollisionBench();
    return 0;
}
