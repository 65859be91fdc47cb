// PlatformerScene: each step the runner moves by the keys, takes the coins it touches, and the
// camera follows it inside the map; the frame is the sky (the clear colour), the map's layers,
// the coins and the runner through the camera, then the count in screen pixels.
#include "PlatformerScene.h"

#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/input/Input.h>
#include <pinewhistle/text/TextRenderer.h>

#include <SDL3/SDL_rect.h>

#include <string>
#include <utility>

namespace pw = pinewhistle;

namespace {

constexpr SDL_FPoint kDeadZone{24.0f, 32.0f};
constexpr float kSmoothing = 6.0f;
constexpr SDL_Color kRunner{40, 48, 120, 255};
constexpr SDL_Color kCoin{250, 204, 40, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};

float Run()
{
    const bool left =
        pw::Input::IsKeyDown(SDL_SCANCODE_LEFT) || pw::Input::IsKeyDown(SDL_SCANCODE_A);
    const bool right =
        pw::Input::IsKeyDown(SDL_SCANCODE_RIGHT) || pw::Input::IsKeyDown(SDL_SCANCODE_D);
    return (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
}

bool Jump()
{
    return pw::Input::IsKeyPressed(SDL_SCANCODE_SPACE) ||
           pw::Input::IsKeyPressed(SDL_SCANCODE_UP) || pw::Input::IsKeyPressed(SDL_SCANCODE_W);
}

} // namespace

PlatformerScene::PlatformerScene(std::unique_ptr<pw::TileMapManager> registry)
    : maps(std::move(registry)), map(maps->Get("level")), view(map),
      level(std::make_unique<pw::MapCollision>(*map)),
      bounds{0.0f, 0.0f, static_cast<float>(map->width * map->tileWidth),
             static_cast<float>(map->height * map->tileHeight)}
{
    if (const pw::MapLayer* pickups = map->FindLayer("pickups")) {
        for (const pw::MapObject& object : pickups->objects) {
            if (object.className == "coin") {
                coins.push_back({{object.x + pickups->shownOffset.x,
                                  object.y + pickups->shownOffset.y, object.width, object.height}});
            }
        }
    }
    camera.SetOrigin({kView.x / 2.0f, kView.y / 2.0f});
    camera.SetPosition(runner.Feet());
    camera.KeepInside(bounds, kView);
}

void PlatformerScene::Update(float dt)
{
    seconds += dt;
    if (runner.Step(level->Collision(), Run(), Jump(), dt)) {
        ++landings;
    }
    if (runner.Box().y > bounds.h) {
        runner.PlaceAt(kStart);
    }
    TakeCoins();
    camera.Follow(runner.Feet(), kDeadZone, kSmoothing, dt);
    camera.KeepInside(bounds, kView);
    camera.Update(dt);
}

void PlatformerScene::TakeCoins()
{
    for (Coin& coin : coins) {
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
    const SDL_FRect& box = runner.Box();
    renderer.DrawRect(static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.w),
                      static_cast<int>(box.h), kRunner);
    renderer.ClearCamera();
    text.DrawText("Roboto", "Coins " + std::to_string(taken) + " / " + std::to_string(CoinCount()),
                  12, kWhite, 6, 4);
}
