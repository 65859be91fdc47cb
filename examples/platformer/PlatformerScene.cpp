// PlatformerScene: each step the runner moves by the keys, takes the coins it touches, and the
// camera follows it inside the map; the frame is the sky (the clear colour), the map's layers,
// the coins and the runner through the camera, then the count in screen pixels.
#include "PlatformerScene.h"

#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/input/Input.h>
#include <pinewhistle/levels/MapBodies.h>
#include <pinewhistle/text/TextRenderer.h>

#include <SDL3/SDL_rect.h>

#include <cmath>
#include <string>
#include <utility>

namespace pw = pinewhistle;

namespace {

constexpr SDL_FPoint kDeadZone{24.0f, 32.0f};
constexpr float kSmoothing = 6.0f;
constexpr SDL_Color kRunner{40, 48, 120, 255};
constexpr SDL_Color kCoin{250, 204, 40, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kCrate{150, 100, 40, 255};
constexpr SDL_Color kCrateEdge{92, 58, 20, 255};
constexpr SDL_Color kPlatform{176, 72, 52, 255};
// Acts on the bodies of the physics world, here the crate; the runner falls by its own constant of
// the same value in Runner.cpp.
constexpr float kGravity = 900.0f;
constexpr float kPlatformTravel = 64.0f;
constexpr float kPlatformSpeed = 40.0f;
constexpr int kDustPerLanding = 10;

// Dust thrown up and sideways from the runner's feet where it lands.
pw::EmitterSettings Dust()
{
    return {.capacity = 64,
            .lifetime = {0.25f, 0.45f},
            .area = {4.0f, 0.0f},
            .direction = {200.0f, 340.0f},
            .speed = {20.0f, 60.0f},
            .gravity = {0.0f, 120.0f},
            .startSize = {3.0f, 4.0f},
            .endSize = {1.0f, 1.0f},
            .startColor = {230, 220, 200, 220},
            .endColor = {230, 220, 200, 0},
            .seed = 7};
}

// Left and right held together cancel to 0, so the runner stands still.
float Run()
{
    const bool left =
        pw::Input::IsKeyDown(SDL_SCANCODE_LEFT) || pw::Input::IsKeyDown(SDL_SCANCODE_A);
    const bool right =
        pw::Input::IsKeyDown(SDL_SCANCODE_RIGHT) || pw::Input::IsKeyDown(SDL_SCANCODE_D);
    return (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
}

// Asks for a press, not a held key, so keeping the key down does not jump again on landing.
bool Jump()
{
    return pw::Input::IsKeyPressed(SDL_SCANCODE_SPACE) ||
           pw::Input::IsKeyPressed(SDL_SCANCODE_UP) || pw::Input::IsKeyPressed(SDL_SCANCODE_W);
}

} // namespace

// Members are initialised in the order the header declares them, not the order written here: maps
// before map, map before view, level and bounds, and world before crate. Keep that order when
// moving a member. The parameter is empty after the move, so the map is taken from maps.
PlatformerScene::PlatformerScene(std::unique_ptr<pw::TileMapManager> registry)
    : maps(std::move(registry)), map(maps->Get("level")), view(map),
      level(std::make_unique<pw::MapCollision>(*map)),
      bounds{0.0f, 0.0f, static_cast<float>(map->width * map->tileWidth),
             static_cast<float>(map->height * map->tileHeight)},
      crate(world, kCrateStart), platform(kPlatformStart, kPlatformTravel, kPlatformSpeed),
      dust(Dust())
{
    world.SetGravity({0.0f, kGravity});
    pw::AddMapBodies(world, *map, {.friction = 0.6f});
    // The map's shapes come first; these two are moved each step.
    crateShape = level->Collision().AddShape(crate.Box(world)).value_or(0);
    platformShape = level->Collision().AddShape(platform.Box()).value_or(0);
    // A map without this layer is accepted: the scene then has no coins and the count reads 0 / 0.
    if (const pw::MapLayer* pickups = map->FindLayer("pickups")) {
        for (const pw::MapObject& object : pickups->objects) {
            if (object.className == "coin") {
                coins.push_back({{object.x + pickups->shownOffset.x,
                                  object.y + pickups->shownOffset.y, object.width, object.height}});
            }
        }
    }
    camera.SetOrigin({kView.x / 2.0f, kView.y / 2.0f});
    // Starts on the runner instead of gliding to it. At x 40, half a view of 160 would reach 120
    // pixels past the map's left edge, so the position is then kept inside the bounds.
    camera.SetPosition(runner.Feet());
    camera.KeepInside(bounds, kView);
}

// The order matters: the platform moves first so that the runner is swept against its new place,
// the crate is pushed from the hits of that sweep, and the camera follows once the runner's
// position is final, after any restart.
void PlatformerScene::Update(float dt)
{
    seconds += dt;
    MovePlatform(dt);
    if (runner.Step(level->Collision(), Run(), Jump(), dt)) {
        ++landings;
        dust.SetPosition(runner.Feet());
        dust.Burst(kDustPerLanding);
    }
    PushCrate(dt);
    // The box's y is its top, so the runner starts over only once it is wholly below the map.
    if (runner.Box().y > bounds.h) {
        runner.PlaceAt(kStart);
    }
    TakeCoins();
    camera.Follow(runner.Feet(), kDeadZone, kSmoothing, dt);
    camera.KeepInside(bounds, kView);
    camera.Update(dt);
    dust.Update(dt);
}

void PlatformerScene::MovePlatform(float dt)
{
    // Answered from the runner's last Step, so a runner that has just landed is first carried in
    // the following step.
    const bool carried = runner.StandsOn(platformShape);
    const SDL_FPoint moved = platform.Step(dt);
    // The shape is moved before the runner is carried, so that the carrying sweep meets the
    // platform where it now is. At a step of 0.01 seconds both go 0.4 pixels.
    level->Collision().SetShape(platformShape, platform.Box());
    if (carried) {
        runner.Carry(level->Collision(), moved);
    }
}

void PlatformerScene::PushCrate(float dt)
{
    const pw::MoveResult& moved = runner.LastMove();
    for (std::size_t i = 0; i < moved.hitCount; ++i) {
        const pw::SweepHit& hit = moved.hits[i];
        // Only contacts with the crate's sides push it; standing on top gives a mostly vertical
        // normal and is passed over. A runner on the left meets normal x -1, which pushes with way
        // 1, to the right.
        if (hit.what.kind == pw::CollisionHit::Kind::StaticShape && hit.what.shape == crateShape &&
            std::abs(hit.normal.x) > 0.5f) {
            // The normal points out of the crate toward the runner: pushed the other way.
            crate.Push(world, -hit.normal.x);
        }
    }
    // Stepped after the push so that the new velocity acts at once, and even without a push, so
    // that the crate falls and slows. Settling comes before the shape is copied, so a crate put
    // back is also met at its start in the next step.
    world.Step(dt);
    crate.Settle(world, bounds.h);
    level->Collision().SetShape(crateShape, crate.Box(world));
}

void PlatformerScene::TakeCoins()
{
    for (Coin& coin : coins) {
        // A taken coin is marked, not erased, so it counts once and CoinCount stays the level's
        // total.
        if (!coin.taken && SDL_HasRectIntersectionFloat(&coin.box, &runner.Box())) {
            coin.taken = true;
            ++taken;
        }
    }
}

void PlatformerScene::Render(pw::Renderer& renderer, pw::TextRenderer& text)
{
    renderer.SetCamera(camera);
    view.Draw(renderer, seconds);
    for (const Coin& coin : coins) {
        if (!coin.taken) {
            renderer.DrawCircle({coin.box.x + coin.box.w / 2.0f, coin.box.y + coin.box.h / 2.0f},
                                coin.box.w / 2.0f, kCoin);
        }
    }
    const SDL_FRect& ledge = platform.Box();
    renderer.DrawRect(static_cast<int>(ledge.x), static_cast<int>(ledge.y),
                      static_cast<int>(ledge.w), static_cast<int>(ledge.h), kPlatform);
    const SDL_FRect crateBox = crate.Box(world);
    // The casts drop the fraction for drawing only; the collision shape keeps it. A crate at x
    // 193.7 is drawn at 193.
    renderer.DrawRect(static_cast<int>(crateBox.x), static_cast<int>(crateBox.y),
                      static_cast<int>(crateBox.w), static_cast<int>(crateBox.h), kCrate);
    renderer.DrawRectOutline(static_cast<int>(crateBox.x), static_cast<int>(crateBox.y),
                             static_cast<int>(crateBox.w), static_cast<int>(crateBox.h),
                             kCrateEdge);
    // Drawn before the runner, so the dust lies behind it.
    dust.Draw(renderer);
    const SDL_FRect& box = runner.Box();
    renderer.DrawRect(static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.w),
                      static_cast<int>(box.h), kRunner);
    renderer.ClearCamera();
    text.DrawText("Roboto",
                  std::string("Coins ") + std::to_string(taken) + " / " +
                      std::to_string(CoinCount()),
                  12, kWhite, 6, 4);
}
