// ParallaxLayer: painted through a TargetScope (the window, or whatever was bound, is bound again
// after it), drawn with DrawTarget at whole pixels so that its edges stay crisp as it scrolls.
#include "ParallaxLayer.h"

#include <cmath>
#include <utility>

namespace pw = pinewhistle;

bool ParallaxLayer::Create(pw::Renderer& renderer, int width, int height, float layerShare,
                           Painter paint)
{
    if (!target.Create(renderer, width, height)) {
        return false;
    }
    share = layerShare;
    painter = std::move(paint);
    painted = false;
    return true;
}

void ParallaxLayer::Draw(pw::Renderer& renderer, const pw::Camera2D& camera, SDL_FPoint viewSize,
                         float lowestY)
{
    if (!target.Valid()) {
        return;
    }
    const auto width = static_cast<float>(target.GetWidth());
    const auto height = static_cast<float>(target.GetHeight());
    if (!painted || target.TakeLost()) {
        pw::Renderer::TargetScope into(renderer, target);
        renderer.Clear({0, 0, 0, 0});
        painter(renderer, width, height);
        painted = true;
    }
    const SDL_FPoint position = camera.GetPosition();
    const float left = -std::floor(std::fmod(position.x * share, width));
    const float top = std::floor(viewSize.y - height + (lowestY - position.y) * share);
    for (float x = left; x < viewSize.x; x += width) {
        renderer.DrawTarget(target, {.x = x, .y = top});
    }
}
