// Minimap: a Camera2D zoomed out until the world's width fills the target, set while the target
// is bound, so that the world's own drawing (World::Draw) is what lands in it, small.
#include "Minimap.h"

namespace pw = pinewhistle;

namespace {

constexpr SDL_Color kBackdrop{10, 20, 45, 190};
constexpr SDL_Color kPlayer{255, 220, 60, 255};
constexpr SDL_Color kSeen{255, 255, 255, 230};
constexpr SDL_Color kFrame{255, 255, 255, 160};
// Target pixels per world unit: the world's width fills the target.
constexpr float kZoom = static_cast<float>(Minimap::kWidth) / World::kBounds.w;

} // namespace

bool Minimap::Create(pw::Renderer& renderer)
{
    if (!target.Create(renderer, kWidth, kHeight)) {
        return false;
    }
    camera.SetZoom(kZoom);
    camera.SetPosition(
        {World::kBounds.x + World::kBounds.w / 2.0f, World::kBounds.y + World::kBounds.h / 2.0f});
    camera.SetOrigin({kWidth / 2.0f, kHeight / 2.0f});
    return true;
}

void Minimap::Draw(pw::Renderer& renderer, const World& world, SDL_FPoint player,
                   const SDL_FRect& seen)
{
    pw::Renderer::TargetScope into(renderer, target);
    if (!into.Bound()) {
        return;
    }
    // Not blended: the backdrop's alpha is kept, so that the world shows through when shown.
    renderer.Clear(kBackdrop);
    renderer.SetCamera(camera);
    world.Draw(renderer, {}, World::Detail::Map);
    renderer.DrawCircle(player, 3.0f / kZoom, kPlayer);
    const int onePixel = static_cast<int>(1.0f / kZoom);
    renderer.DrawRectOutline(static_cast<int>(seen.x), static_cast<int>(seen.y),
                             static_cast<int>(seen.w), static_cast<int>(seen.h), kSeen, onePixel);
    renderer.ClearCamera();
}

void Minimap::Show(pw::Renderer& renderer, float x, float y) const
{
    renderer.DrawTarget(target, {.x = x, .y = y});
    renderer.DrawRectOutline(static_cast<int>(x) - 1, static_cast<int>(y) - 1, kWidth + 2,
                             kHeight + 2, kFrame);
}
