// WorldScene: each frame the bird moves by the keys or the first gamepad, takes the gems it
// reaches, and the camera follows; the frame is drawn back to front: the sky (the frame's clear
// colour), the far and near layers, the world, the trail, the bird and the sparks through the
// camera, then, without it, the minimap and the text.
#include "WorldScene.h"

#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/input/Gamepads.h>
#include <pinewhistle/input/Input.h>
#include <pinewhistle/text/TextRenderer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace pw = pinewhistle;

namespace {

constexpr std::uint32_t kWorldSeed = 2027;
constexpr float kSpeed = 360.0f;
// Half the dead zone's size in world units, and how fast the camera closes on the bird.
constexpr SDL_FPoint kDeadZone{90.0f, 60.0f};
constexpr float kSmoothing = 4.0f;
constexpr float kShakePixels = 10.0f;
constexpr float kShakeSeconds = 0.4f;
constexpr float kReach = 36.0f;
constexpr float kStickThreshold = 0.25f;
// The sheet's bird (draw_pictures.py): 32 x 24 frames, drawn twice as large.
constexpr int kBirdWidth = 32;
constexpr int kBirdHeight = 24;
constexpr float kBirdScale = 2.0f;
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kDim{170, 185, 210, 255};
// The bar along the bottom that the count and the controls are written on.
constexpr SDL_Color kBar{16, 24, 40, 255};
constexpr int kBarHeight = 36;
// The sheet's soft white spark, for both emitters.
constexpr SDL_Rect kSpark{96, 24, 8, 8};
constexpr int kSparksPerGem = 48;

// Puffs left behind the bird as it flies, fading where they were made.
pw::EmitterSettings Trail()
{
    return {.capacity = 128,
            .rate = 36.0f,
            .lifetime = {0.35f, 0.6f},
            .area = {3.0f, 5.0f},
            .speed = {5.0f, 25.0f},
            .startSize = {12.0f, 16.0f},
            .endSize = {3.0f, 5.0f},
            .startColor = {255, 255, 255, 150},
            .endColor = {255, 255, 255, 0},
            .region = kSpark,
            .seed = 12};
}

// Light thrown every way from a gem found, falling as it fades.
pw::EmitterSettings Sparks()
{
    return {.capacity = 256,
            .lifetime = {0.5f, 1.0f},
            .speed = {160.0f, 420.0f},
            .gravity = {0.0f, 300.0f},
            .startSize = {10.0f, 16.0f},
            .endSize = {2.0f, 4.0f},
            .startColor = {140, 90, 10, 255},
            .endColor = {120, 40, 0, 0},
            .spin = {-180.0f, 180.0f},
            .region = kSpark,
            .blend = pw::BlendMode::Additive,
            .seed = 11};
}

constexpr float kMinimapX = WorldScene::kView.x - Minimap::kWidth - 12.0f;
constexpr float kMinimapY = 12.0f;

float Axis(SDL_Scancode less, SDL_Scancode lessToo, SDL_Scancode more, SDL_Scancode moreToo)
{
    const bool back = pw::Input::IsKeyDown(less) || pw::Input::IsKeyDown(lessToo);
    const bool on = pw::Input::IsKeyDown(more) || pw::Input::IsKeyDown(moreToo);
    return (on ? 1.0f : 0.0f) - (back ? 1.0f : 0.0f);
}

float PadAxis(int player, SDL_GamepadAxis stick, SDL_GamepadButton less, SDL_GamepadButton more)
{
    const float pressed = (pw::Gamepads::IsButtonDown(player, more) ? 1.0f : 0.0f) -
                          (pw::Gamepads::IsButtonDown(player, less) ? 1.0f : 0.0f);
    const float held = pw::Gamepads::GetAxis(player, stick);
    return std::abs(held) > kStickThreshold ? held : pressed;
}

// Arrows or W, A, S, D, else the first gamepad's stick or D-pad; at most 1 long.
SDL_FPoint Steering()
{
    SDL_FPoint way{Axis(SDL_SCANCODE_LEFT, SDL_SCANCODE_A, SDL_SCANCODE_RIGHT, SDL_SCANCODE_D),
                   Axis(SDL_SCANCODE_UP, SDL_SCANCODE_W, SDL_SCANCODE_DOWN, SDL_SCANCODE_S)};
    const std::vector<int> pads = pw::Gamepads::Players();
    if (way.x == 0.0f && way.y == 0.0f && !pads.empty()) {
        way = {PadAxis(pads.front(), SDL_GAMEPAD_AXIS_LEFTX, SDL_GAMEPAD_BUTTON_DPAD_LEFT,
                       SDL_GAMEPAD_BUTTON_DPAD_RIGHT),
               PadAxis(pads.front(), SDL_GAMEPAD_AXIS_LEFTY, SDL_GAMEPAD_BUTTON_DPAD_UP,
                       SDL_GAMEPAD_BUTTON_DPAD_DOWN)};
    }
    const float length = std::hypot(way.x, way.y);
    return length > 1.0f ? SDL_FPoint{way.x / length, way.y / length} : way;
}

// The camera's lowest position: the world's bottom at the view's.
constexpr float kLowestCamera = World::kBounds.y + World::kBounds.h - WorldScene::kView.y / 2.0f;

} // namespace

WorldScene::WorldScene(pw::ImageHandle birdSheet, ParallaxLayer far, ParallaxLayer near,
                       Minimap map)
    : sheet(std::move(birdSheet)), farLayer(std::move(far)), nearLayer(std::move(near)),
      minimap(std::move(map)), world(kWorldSeed),
      wings(pw::SpriteAnimation::FromGrid(kBirdWidth, kBirdHeight, 4, 4, 10.0f, true)),
      trail(Trail()), sparks(Sparks())
{
    camera.SetOrigin({kView.x / 2.0f, kView.y / 2.0f});
    camera.SetPosition(player);
    camera.KeepInside(World::kBounds, kView);
}

void WorldScene::Update(float dt)
{
    Fly(dt);
    world.Update(dt);
    const int taken = world.TakeGemsNear(player, kReach);
    if (taken > 0) {
        found += taken;
        sparks.SetPosition(player);
        sparks.Burst(kSparksPerGem * taken);
        // Each find shakes its own way, the same in every run.
        camera.Shake(kShakePixels, kShakeSeconds, static_cast<std::uint32_t>(found));
    }
    camera.Follow(player, kDeadZone, kSmoothing, dt);
    camera.KeepInside(World::kBounds, kView);
    camera.Update(dt);
    trail.Update(dt);
    sparks.Update(dt);
}

void WorldScene::Fly(float dt)
{
    const SDL_FPoint way = Steering();
    if (way.x != 0.0f) {
        facingLeft = way.x < 0.0f;
    }
    const float margin = kBirdWidth * kBirdScale / 2.0f;
    player.x = std::clamp(player.x + way.x * kSpeed * dt, World::kBounds.x + margin,
                          World::kBounds.x + World::kBounds.w - margin);
    // Never into the ground.
    player.y = std::clamp(player.y + way.y * kSpeed * dt, World::kBounds.y + margin,
                          World::GroundAt(player.x) - margin / 2.0f);
    wings.Advance(dt);
    // Puffs only while it flies, from behind its tail.
    const float tail = kBirdWidth * kBirdScale * 0.4f;
    trail.SetPosition({player.x + (facingLeft ? tail : -tail), player.y});
    trail.SetEmitting(way.x != 0.0f || way.y != 0.0f);
}

void WorldScene::Render(pw::Renderer& renderer, pw::TextRenderer& text)
{
    farLayer.Draw(renderer, camera, kView, kLowestCamera);
    nearLayer.Draw(renderer, camera, kView, kLowestCamera);
    renderer.SetCamera(camera);
    world.Draw(renderer, sheet, World::Detail::Full);
    trail.Draw(renderer, sheet);
    DrawBird(renderer);
    sparks.Draw(renderer, sheet);
    renderer.ClearCamera();
    minimap.Draw(renderer, world, player, camera.VisibleWorld({0.0f, 0.0f, kView.x, kView.y}));
    minimap.Show(renderer, kMinimapX, kMinimapY);
    DrawInterface(renderer, text);
}

void WorldScene::DrawBird(pw::Renderer& renderer) const
{
    renderer.DrawImage(sheet, {.x = player.x,
                               .y = player.y,
                               .region = wings.Frame(),
                               .origin = {kBirdWidth / 2.0f, kBirdHeight / 2.0f},
                               .scaleX = kBirdScale,
                               .scaleY = kBirdScale,
                               .flipX = facingLeft});
}

void WorldScene::DrawInterface(pw::Renderer& renderer, pw::TextRenderer& text) const
{
    const int top = static_cast<int>(kView.y) - kBarHeight;
    renderer.DrawRect(0, top, static_cast<int>(kView.x), kBarHeight, kBar);
    const int total = world.GemCount();
    text.DrawText("Roboto", "Gems " + std::to_string(found) + " / " + std::to_string(total), 22,
                  kWhite, 16, top + 6);
    const std::string hint =
        found == total ? "Every gem found!" : "Arrows, W A S D or a gamepad fly the bird";
    text.DrawText("Roboto", hint, 18, kDim, 200, top + 9);
}

const pw::Camera2D& WorldScene::GetCamera() const
{
    return camera;
}

SDL_FPoint WorldScene::GetPlayer() const
{
    return player;
}

int WorldScene::GemsFound() const
{
    return found;
}
