// SplitScene: each frame both players move and take the gems they reach; each view is drawn
// with SetViewport (its corner the drawing's origin, nothing outside it drawn), its player's
// camera set for the world and cleared for its label. The divider between them is the frame's
// clear colour, which neither view draws over.
#include "SplitScene.h"

#include <pinewhistle/graphics/Renderer.h>
#include <pinewhistle/input/Gamepads.h>
#include <pinewhistle/text/TextRenderer.h>

#include <string>
#include <utility>
#include <vector>

namespace pw = pinewhistle;

namespace {

constexpr std::uint32_t kArenaSeed = 7;
constexpr float kReach = 36.0f;
constexpr SDL_Color kShadow{0, 0, 0, 150};

SDL_FPoint SizeOf(const SDL_Rect& view)
{
    return {static_cast<float>(view.w), static_cast<float>(view.h)};
}

// The gamepad of the player at index: the first or second connected, 0 for none.
int GamepadOf(std::size_t index)
{
    const std::vector<int> pads = pw::Gamepads::Players();
    return index < pads.size() ? pads[index] : 0;
}

} // namespace

SplitScene::SplitScene(pw::ImageHandle birdSheet)
    : sheet(std::move(birdSheet)), arena(kArenaSeed),
      players{Player("Yellow", {255, 214, 80, 255},
                     {SDL_SCANCODE_A, SDL_SCANCODE_D, SDL_SCANCODE_W, SDL_SCANCODE_S},
                     {1120.0f, 900.0f}, SizeOf(kLeftView)),
              Player("Blue", {120, 200, 255, 255},
                     {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN},
                     {1280.0f, 900.0f}, SizeOf(kRightView))}
{}

void SplitScene::Update(float dt)
{
    arena.Update(dt);
    for (std::size_t index = 0; index < players.size(); ++index) {
        Player& player = players[index];
        player.Update(dt, GamepadOf(index), Arena::kBounds);
        player.AddToScore(arena.TakeGemsNear(player.GetPosition(), kReach));
    }
}

void SplitScene::Render(pw::Renderer& renderer, pw::TextRenderer& text)
{
    DrawView(renderer, text, players[0], kLeftView);
    DrawView(renderer, text, players[1], kRightView);
    renderer.ResetViewport();
}

void SplitScene::DrawView(pw::Renderer& renderer, pw::TextRenderer& text, const Player& player,
                          const SDL_Rect& view) const
{
    renderer.SetViewport(view);
    renderer.SetCamera(player.GetCamera());
    arena.Draw(renderer, sheet);
    for (const Player& bird : players) {
        bird.Draw(renderer, sheet);
    }
    renderer.ClearCamera();
    const std::string label = player.GetName() + "  " + std::to_string(player.GetScore());
    text.DrawText("Roboto", label, 24, kShadow, 14, 12);
    text.DrawText("Roboto", label, 24, player.GetTint(), 12, 10);
}

const Player& SplitScene::GetPlayer(int index) const
{
    return players.at(static_cast<std::size_t>(index));
}
