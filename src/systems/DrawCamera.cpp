// DrawCamera: a copy of the camera kept in the SDL renderer's properties, and text's draws seen
// through it.
#include "systems/DrawCamera.h"

#include "systems/RendererProperty.h"

#include <vector>

namespace pinewhistle::DrawCamera {

namespace {

constexpr const char* kProperty = "pinewhistle.camera";

// The renderer's copy of the camera, kept with the renderer and gone with it.
struct Kept {
    Camera2D camera;
    bool on = false;
};

void SDLCALL Forget(void* /*userdata*/, void* value)
{
    delete static_cast<Kept*>(value);
}

// Reused by every text drawn through a camera on this thread.
thread_local std::vector<SDL_Vertex> seen;

} // namespace

void Choose(SDL_Renderer* renderer, const Camera2D* camera)
{
    auto* kept = camera != nullptr ? RendererProperty<Kept>(
                                         renderer, kProperty, [] { return new Kept; }, Forget)
                                   : FindRendererProperty<Kept>(renderer, kProperty);
    if (kept != nullptr) {
        kept->on = camera != nullptr;
        if (camera != nullptr) {
            kept->camera = *camera;
        }
    }
}

const Camera2D* Chosen(SDL_Renderer* renderer)
{
    const auto* kept = FindRendererProperty<Kept>(renderer, kProperty);
    return kept != nullptr && kept->on ? &kept->camera : nullptr;
}

void RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                    std::span<const SDL_Vertex> vertices, std::span<const int> indices)
{
    std::span<const SDL_Vertex> drawn = vertices;
    if (const Camera2D* camera = Chosen(renderer)) {
        seen.assign(vertices.begin(), vertices.end());
        for (SDL_Vertex& vertex : seen) {
            vertex.position = camera->WorldToScreen(vertex.position);
        }
        drawn = seen;
    }
    SDL_RenderGeometry(renderer, texture, drawn.data(), static_cast<int>(drawn.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void RenderTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& target)
{
    const Camera2D* camera = Chosen(renderer);
    if (camera == nullptr) {
        SDL_RenderTexture(renderer, texture, nullptr, &target);
        return;
    }
    const SDL_FPoint at = camera->WorldToScreen({target.x, target.y});
    const float zoom = camera->GetZoom();
    const SDL_FRect placed{at.x, at.y, target.w * zoom, target.h * zoom};
    const SDL_FPoint corner{0.0f, 0.0f};
    SDL_RenderTextureRotated(renderer, texture, nullptr, &placed, camera->GetRotation(), &corner,
                             SDL_FLIP_NONE);
}

} // namespace pinewhistle::DrawCamera
