// DrawState: the chosen blend mode and camera kept with the SDL renderer and gone with it.
#include "graphics/DrawState.h"

#include "graphics/atlas/RendererProperty.h"

#include <vector>

namespace pinewhistle::DrawState {

namespace {

constexpr const char* kProperty = "pinewhistle.draw_state";

struct Kept {
    BlendMode blend = BlendMode::Alpha;
    Camera2D camera;
    bool cameraOn = false;
};

void SDLCALL Forget(void* /*userdata*/, void* value)
{
    delete static_cast<Kept*>(value);
}

Kept* Keep(SDL_Renderer* renderer)
{
    return RendererProperty<Kept>(
        renderer, kProperty, [] { return new Kept; }, Forget);
}

// Nothing chosen yet: alpha blending, no camera.
const Kept kNothingChosen{};

const Kept& Find(SDL_Renderer* renderer)
{
    const Kept* kept = FindRendererProperty<Kept>(renderer, kProperty);
    return kept != nullptr ? *kept : kNothingChosen;
}

// Reused by every text drawn through a camera on this thread.
thread_local std::vector<SDL_Vertex> seen;

} // namespace

SDL_BlendMode ToSdl(BlendMode mode)
{
    switch (mode) {
    case BlendMode::PremultipliedAlpha:
        return SDL_BLENDMODE_BLEND_PREMULTIPLIED;
    case BlendMode::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
        return SDL_BLENDMODE_MOD;
    case BlendMode::None:
        return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha:
        break;
    }
    return SDL_BLENDMODE_BLEND;
}

void BlendShapes(SDL_Renderer* renderer, BlendMode mode)
{
    SDL_SetRenderDrawBlendMode(renderer, ToSdl(mode));
}

void BlendTexture(SDL_Texture* texture, BlendMode mode)
{
    const SDL_BlendMode wanted = ToSdl(mode);
    SDL_BlendMode current = SDL_BLENDMODE_INVALID;
    if (SDL_GetTextureBlendMode(texture, &current) && current != wanted) {
        SDL_SetTextureBlendMode(texture, wanted);
    }
}

void ChooseBlend(SDL_Renderer* renderer, BlendMode mode)
{
    if (Kept* kept = Keep(renderer)) {
        kept->blend = mode;
    }
}

void ChooseCamera(SDL_Renderer* renderer, const Camera2D* camera)
{
    if (Kept* kept = Keep(renderer)) {
        kept->cameraOn = camera != nullptr;
        if (camera != nullptr) {
            kept->camera = *camera;
        }
    }
}

void TextGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                  std::span<const SDL_Vertex> vertices, std::span<const int> indices)
{
    const Kept& kept = Find(renderer);
    BlendTexture(texture, kept.blend);
    std::span<const SDL_Vertex> drawn = vertices;
    if (kept.cameraOn) {
        seen.assign(vertices.begin(), vertices.end());
        for (SDL_Vertex& vertex : seen) {
            vertex.position = kept.camera.WorldToScreen(vertex.position);
        }
        drawn = seen;
    }
    SDL_RenderGeometry(renderer, texture, drawn.data(), static_cast<int>(drawn.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void TextTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& target)
{
    const Kept& kept = Find(renderer);
    BlendTexture(texture, kept.blend);
    if (!kept.cameraOn) {
        SDL_RenderTexture(renderer, texture, nullptr, &target);
        return;
    }
    const SDL_FPoint at = kept.camera.WorldToScreen({target.x, target.y});
    const float zoom = kept.camera.GetZoom();
    const SDL_FRect placed{at.x, at.y, target.w * zoom, target.h * zoom};
    const SDL_FPoint corner{0.0f, 0.0f};
    SDL_RenderTextureRotated(renderer, texture, nullptr, &placed, kept.camera.GetRotation(),
                             &corner, SDL_FLIP_NONE);
}

} // namespace pinewhistle::DrawState
