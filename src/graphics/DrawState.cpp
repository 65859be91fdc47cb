// DrawState: the chosen blend mode and camera kept with the SDL renderer and gone with it.
#include "graphics/DrawState.h"

#include "graphics/TextureState.h"
#include "graphics/atlas/RendererProperty.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pinewhistle::DrawState {

namespace {

// Keeps one TextState per SDL renderer under this property key and applies it to text and whole
// textures drawn there. ChooseBlend and ChooseCamera write the state through Keep, which makes it
// on demand, while Find only reads it and falls back to a constant default. Both drawing paths
// move positions through the camera first, then compare their bounding box with VisibleArea, and
// only what may show goes to SDL.
constexpr const char* kProperty = "pinewhistle.draw_state";

// Pairs with the new in Keep: the value arrives untyped, so the cast here must name the same type
// that Keep allocates. Once this has run, references handed out by Follow dangle.
void SDLCALL Forget(void* /*userdata*/, void* value)
{
    delete static_cast<TextState*>(value);
}

TextState* Keep(SDL_Renderer* renderer)
{
    return RendererProperty<TextState>(
        renderer, kProperty, [] { return new TextState; }, Forget);
}

// Nothing chosen yet: alpha blending, no camera.
const TextState kNothingChosen{};

const TextState& Find(SDL_Renderer* renderer)
{
    // Looks up without creating, so drawing on a renderer where nothing was chosen allocates no
    // state.
    const TextState* kept = FindRendererProperty<TextState>(renderer, kProperty);
    return kept != nullptr ? *kept : kNothingChosen;
}

// Reused by every text drawn through a camera on this thread.
thread_local std::vector<SDL_Vertex> seen;

// SDL's software renderer turns a triangle's corners into 24.8 fixed point: a corner past this,
// or no number at all, would overflow it. Such a draw (millions of pixels across) draws nothing.
constexpr float kFarthestCorner = 1 << 22;

// Whether the box from low to high meets view.
bool OnView(const SDL_FRect& view, SDL_FPoint low, SDL_FPoint high)
{
    // Edges count as meeting, so a box of no width or height still passes when it touches the
    // view. A coordinate that is no number fails its comparison and the box counts as outside.
    return high.x >= view.x && low.x <= view.x + view.w && high.y >= view.y &&
           low.y <= view.y + view.h;
}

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
    // Leaves the switch for the return below it, which also answers any value outside the
    // enumerators.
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
    TextureState::SetBlend(texture, ToSdl(mode));
}

SDL_FRect VisibleArea(SDL_Renderer* renderer)
{
    constexpr float kSpare = 2.0f;
    int outputWidth = 0;
    int outputHeight = 0;
    int logicalWidth = 0;
    int logicalHeight = 0;
    SDL_RendererLogicalPresentation mode = SDL_LOGICAL_PRESENTATION_DISABLED;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_GetCurrentRenderOutputSize(renderer, &outputWidth, &outputHeight);
    SDL_GetRenderLogicalPresentation(renderer, &logicalWidth, &logicalHeight, &mode);
    SDL_GetRenderScale(renderer, &scaleX, &scaleY);
    // The 1.0f keeps an enlarging scale from narrowing the area: a scale of 2 counts as 1, while
    // 0.5 stays 0.5.
    const float smallestScale = std::min({scaleX, scaleY, 1.0f});
    // Within a viewport, draws are placed from its corner and cut to it.
    SDL_Rect viewport{};
    if (SDL_RenderViewportSet(renderer) && SDL_GetRenderViewport(renderer, &viewport)) {
        outputWidth = viewport.w;
        outputHeight = viewport.h;
        // Cleared so that the maximum below sees only the viewport; a logical width of 1280 would
        // otherwise outweigh a viewport 200 wide.
        logicalWidth = 0;
        logicalHeight = 0;
    }
    const auto side =
        static_cast<float>(std::max({outputWidth, outputHeight, logicalWidth, logicalHeight}));
    // An 800 x 600 output at scale 0.5 gives side 800 and extent 1600, so the result runs from -2
    // to 1602 both ways. A scale of zero or less skips the division.
    const float extent = smallestScale > 0.0f ? side / smallestScale : side;
    return {-kSpare, -kSpare, extent + 2 * kSpare, extent + 2 * kSpare};
}

bool Shows(std::span<const SDL_Vertex> vertices, const SDL_FRect& view)
{
    // front() below needs at least one vertex.
    if (vertices.empty()) {
        return false;
    }
    SDL_FPoint low = vertices.front().position;
    SDL_FPoint high = low;
    for (const SDL_Vertex& vertex : vertices) {
        const SDL_FPoint p = vertex.position;
        // Written so that no number fails it too.
        if (!(std::abs(p.x) < kFarthestCorner && std::abs(p.y) < kFarthestCorner)) {
            return false;
        }
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return OnView(view, low, high);
}

void ChooseBlend(SDL_Renderer* renderer, BlendMode mode)
{
    if (TextState* kept = Keep(renderer)) {
        kept->blend = mode;
    }
}

void ChooseCamera(SDL_Renderer* renderer, const Camera2D* camera)
{
    if (TextState* kept = Keep(renderer)) {
        kept->cameraOn = camera != nullptr;
        // For null the old camera stays stored but goes unread, because readers test cameraOn
        // first.
        if (camera != nullptr) {
            kept->camera = *camera;
        }
    }
}

const TextState& Follow(SDL_Renderer* renderer)
{
    // Keep rather than Find: a caller may hold this reference, and later choices reach it only if
    // it is the renderer's own state and not the shared default.
    const TextState* kept = Keep(renderer);
    return kept != nullptr ? *kept : kNothingChosen;
}

void TextGeometry(SDL_Renderer* renderer, const TextState& kept, SDL_Texture* texture,
                  std::span<const SDL_Vertex> vertices, std::span<const int> indices)
{
    BlendTexture(texture, kept.blend);
    std::span<const SDL_Vertex> drawn = vertices;
    if (kept.cameraOn) {
        // Works on a copy because the caller's vertices are const; drawn then points into this
        // buffer, which must stay unchanged until SDL has been given the geometry.
        seen.assign(vertices.begin(), vertices.end());
        for (SDL_Vertex& vertex : seen) {
            vertex.position = kept.camera.WorldToScreen(vertex.position);
        }
        drawn = seen;
    }
    // Tested after the camera step, since the view is in the coordinates the camera maps to.
    if (!Shows(drawn, VisibleArea(renderer))) {
        return;
    }
    SDL_RenderGeometry(renderer, texture, drawn.data(), static_cast<int>(drawn.size()),
                       indices.data(), static_cast<int>(indices.size()));
    TextureState::DrawnAsTriangles(texture);
}

void WholeTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& target)
{
    WholeTexture(renderer, Find(renderer), texture, target);
}

void WholeTexture(SDL_Renderer* renderer, const TextState& kept, SDL_Texture* texture,
                  const SDL_FRect& target)
{
    const SDL_FPoint corners[] = {{target.x, target.y},
                                  {target.x + target.w, target.y},
                                  {target.x, target.y + target.h},
                                  {target.x + target.w, target.y + target.h}};
    const auto seenAt = [&](SDL_FPoint p) {
        return kept.cameraOn ? kept.camera.WorldToScreen(p) : p;
    };
    SDL_FPoint low = seenAt(corners[0]);
    SDL_FPoint high = low;
    // All four corners are needed because a turned camera can make any of them the outermost: a
    // 100 x 20 target turned by 90 degrees spans 20 x 100.
    for (const SDL_FPoint& corner : corners) {
        const SDL_FPoint p = seenAt(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    if (!OnView(VisibleArea(renderer), low, high)) {
        return;
    }
    BlendTexture(texture, kept.blend);
    if (!kept.cameraOn) {
        SDL_RenderTexture(renderer, texture, nullptr, &target);
        return;
    }
    // Only the top left corner is mapped; zoom and rotation do the rest. At zoom 2 a 100 x 50
    // target becomes 200 x 100, turned about that mapped corner.
    const SDL_FPoint at = kept.camera.WorldToScreen({target.x, target.y});
    const float zoom = kept.camera.GetZoom();
    const SDL_FRect placed{at.x, at.y, target.w * zoom, target.h * zoom};
    // Relative to placed, not to the screen. Passing null instead would make SDL turn the texture
    // about its middle and shift it away from the mapped corner.
    const SDL_FPoint corner{0.0f, 0.0f};
    SDL_RenderTextureRotated(renderer, texture, nullptr, &placed, kept.camera.GetRotation(),
                             &corner, SDL_FLIP_NONE);
}

} // namespace pinewhistle::DrawState
