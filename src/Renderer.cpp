// Renderer: thin wrapper over SDL's 2D renderer. The results of drawing calls are deliberately
// ignored: a failed draw changes nothing the engine could act on. Shapes SDL has no call for are
// triangles from ShapeMesh; pictures are regions of textures, which the pictures name.
#include "pinewhistle/Renderer.h"

#include "systems/images/DrawClip.h"
#include "systems/shapes/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>

namespace pinewhistle {

bool Renderer::Init(SDL_Window* window)
{
    sdlRenderer = SDL_CreateRenderer(window, nullptr);
    if (sdlRenderer == nullptr) {
        std::cerr << "Renderer Init Failed: " << SDL_GetError() << std::endl;
        return false;
    }
    return true;
}

void Renderer::Clear()
{
    Clear(SDL_Color{0, 0, 0, 255});
}

void Renderer::Clear(SDL_Color color)
{
    SDL_SetRenderDrawColor(sdlRenderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(sdlRenderer);
}

namespace {

// Reused by every shape drawn on this thread, so that a shape a frame allocates nothing.
thread_local ShapeMesh shapeMesh;

// SDL's software renderer turns a triangle's corners into 24.8 fixed point: a corner past this,
// or no number at all, would overflow it. Such a shape (millions of pixels across) draws nothing.
constexpr float kFarthestCorner = 1 << 22;

bool Drawable(const ShapeMesh& mesh)
{
    return std::all_of(mesh.Vertices().begin(), mesh.Vertices().end(), [](const SDL_Vertex& v) {
        return std::abs(v.position.x) < kFarthestCorner && std::abs(v.position.y) < kFarthestCorner;
    });
}

void DrawMesh(SDL_Renderer* renderer, const ShapeMesh& mesh)
{
    if (mesh.Indices().empty() || !Drawable(mesh)) {
        return;
    }
    // Untextured geometry blends by the renderer's draw blend mode.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, mesh.Vertices().data(),
                       static_cast<int>(mesh.Vertices().size()), mesh.Indices().data(),
                       static_cast<int>(mesh.Indices().size()));
}

// The region of a picture a draw asks for, cut to the picture.
SDL_Rect RegionOf(const TextureRegion& picture, const ImageDraw& how)
{
    const SDL_Rect whole{0, 0, picture.width, picture.height};
    if (!how.region) {
        return whole;
    }
    SDL_Rect cut{0, 0, 0, 0};
    if (!SDL_GetRectIntersection(&*how.region, &whole, &cut)) {
        return {0, 0, 0, 0};
    }
    return cut;
}

SDL_FlipMode FlipOf(const ImageDraw& how)
{
    const bool horizontal = how.flipX != (how.scaleX < 0.0f);
    const bool vertical = how.flipY != (how.scaleY < 0.0f);
    return static_cast<SDL_FlipMode>((horizontal ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE) |
                                     (vertical ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE));
}

// Far past any target (its largest texture side, scaled by any logical presentation), and still
// a whole number in a float: a rectangle is cut to this before SDL, which turns it into ints.
constexpr std::int64_t kFarEdge = std::int64_t{1} << 24;

void FillRect(SDL_Renderer* renderer, std::int64_t x, std::int64_t y, std::int64_t w,
              std::int64_t h, SDL_Color color)
{
    const std::int64_t left = std::clamp(x, -kFarEdge, kFarEdge);
    const std::int64_t top = std::clamp(y, -kFarEdge, kFarEdge);
    const std::int64_t right = std::clamp(x + w, -kFarEdge, kFarEdge);
    const std::int64_t bottom = std::clamp(y + h, -kFarEdge, kFarEdge);
    if (right <= left || bottom <= top) {
        return;
    }
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    // Opaque colours give the same pixels either way; translucent ones blend as games expect.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const SDL_FRect rect{static_cast<float>(left), static_cast<float>(top),
                         static_cast<float>(right - left), static_cast<float>(bottom - top)};
    SDL_RenderFillRect(renderer, &rect);
}

// What the target can show, in the coordinates draws are given in, with a pixel to spare: the
// larger of its output and its logical size, widened when the render scale shrinks.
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
    const float smallestScale = std::min({scaleX, scaleY, 1.0f});
    const auto side =
        static_cast<float>(std::max({outputWidth, outputHeight, logicalWidth, logicalHeight}));
    const float extent = smallestScale > 0.0f ? side / smallestScale : side;
    return {-kSpare, -kSpare, extent + 2 * kSpare, extent + 2 * kSpare};
}

// Picture pixels larger than the view: each drawn as a shape of its colour, tinted, cut to the
// view, as nearest filtering shows it. No texture is scaled, so nothing large is made.
// The picture pixel at first is the draw's source corner.
void DrawPixelsAsShapes(SDL_Renderer* renderer, const TextureRegion& picture, SDL_Point first,
                        const TextureDraw& drawn, const SDL_FRect& view, SDL_Color tint)
{
    const std::span<const std::uint8_t> pixels = picture.pixels;
    const int firstColumn = first.x;
    const int firstRow = first.y;
    const auto scaled = [](std::uint8_t value, std::uint8_t by) {
        return static_cast<std::uint8_t>(value * by / 255);
    };
    for (int row = 0; row < static_cast<int>(drawn.source.h); ++row) {
        for (int column = 0; column < static_cast<int>(drawn.source.w); ++column) {
            const std::vector<SDL_FPoint> outline =
                DrawClip::PixelOutline(drawn, column, row, view);
            const std::size_t at = (static_cast<std::size_t>(firstRow + row) *
                                        static_cast<std::size_t>(picture.width) +
                                    static_cast<std::size_t>(firstColumn + column)) *
                                   4;
            if (outline.size() < 3 || at + 4 > pixels.size()) {
                continue;
            }
            shapeMesh.Start({scaled(pixels[at], tint.r), scaled(pixels[at + 1], tint.g),
                             scaled(pixels[at + 2], tint.b), scaled(pixels[at + 3], tint.a)});
            if (shapeMesh.AddConvexPolygon(outline)) {
                DrawMesh(renderer, shapeMesh);
            }
        }
    }
}

} // namespace

void Renderer::DrawRect(int x, int y, int w, int h, SDL_Color color)
{
    FillRect(sdlRenderer, x, y, w, h, color);
}

void Renderer::DrawRectOutline(int x, int y, int w, int h, SDL_Color color, int thickness)
{
    if (w <= 0 || h <= 0 || thickness <= 0) {
        return;
    }
    // In 64 bits: twice a thickness, or an edge's far side, may lie past the largest int.
    const std::int64_t left = x;
    const std::int64_t top = y;
    const std::int64_t width = w;
    const std::int64_t height = h;
    const std::int64_t side = thickness;
    if (2 * side >= width || 2 * side >= height) {
        FillRect(sdlRenderer, left, top, width, height, color);
        return;
    }
    // Top and bottom full width, the sides between them: no pixel is blended twice.
    FillRect(sdlRenderer, left, top, width, side, color);
    FillRect(sdlRenderer, left, top + height - side, width, side, color);
    FillRect(sdlRenderer, left, top + side, side, height - 2 * side, color);
    FillRect(sdlRenderer, left + width - side, top + side, side, height - 2 * side, color);
}

void Renderer::DrawLine(SDL_FPoint from, SDL_FPoint to, float width, SDL_Color color)
{
    shapeMesh.Start(color);
    shapeMesh.AddLine(from, to, width);
    DrawMesh(sdlRenderer, shapeMesh);
}

void Renderer::DrawCircle(SDL_FPoint center, float radius, SDL_Color color)
{
    DrawEllipse(center, radius, radius, color);
}

void Renderer::DrawCircleOutline(SDL_FPoint center, float radius, SDL_Color color, float thickness)
{
    DrawEllipseOutline(center, radius, radius, color, thickness);
}

void Renderer::DrawEllipse(SDL_FPoint center, float rx, float ry, SDL_Color color)
{
    shapeMesh.Start(color);
    shapeMesh.AddEllipse(center, rx, ry);
    DrawMesh(sdlRenderer, shapeMesh);
}

void Renderer::DrawEllipseOutline(SDL_FPoint center, float rx, float ry, SDL_Color color,
                                  float thickness)
{
    shapeMesh.Start(color);
    shapeMesh.AddEllipseOutline(center, rx, ry, thickness);
    DrawMesh(sdlRenderer, shapeMesh);
}

void Renderer::DrawTriangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color color)
{
    const SDL_FPoint corners[] = {a, b, c};
    shapeMesh.Start(color);
    // A triangle is convex unless its corners lie on one line, which covers no pixel anyway.
    static_cast<void>(shapeMesh.AddConvexPolygon(corners));
    DrawMesh(sdlRenderer, shapeMesh);
}

bool Renderer::DrawPolygon(std::span<const SDL_FPoint> points, SDL_Color color)
{
    shapeMesh.Start(color);
    if (!shapeMesh.AddConvexPolygon(points)) {
        return false;
    }
    DrawMesh(sdlRenderer, shapeMesh);
    return true;
}

void Renderer::DrawImage(const TextureRegion& picture, float x, float y)
{
    SDL_Texture* texture = picture.texture;
    if (texture == nullptr) {
        return;
    }
    const auto w = static_cast<float>(picture.width);
    const auto h = static_cast<float>(picture.height);
    const SDL_FRect source{picture.corner.x, picture.corner.y, w, h};
    const SDL_FRect target{x, y, w, h};
    // The page is shared: every draw sets the modulation it needs.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderTexture(sdlRenderer, texture, &source, &target);
}

void Renderer::DrawImage(const TextureRegion& picture, const ImageDraw& how)
{
    SDL_Texture* texture = picture.texture;
    const SDL_Rect region = RegionOf(picture, how);
    const float sx = std::abs(how.scaleX);
    const float sy = std::abs(how.scaleY);
    // A place, turn or scale that is no finite number has no pixels to show.
    const bool finite = std::isfinite(how.x) && std::isfinite(how.y) &&
                        std::isfinite(how.rotation) && std::isfinite(how.origin.x) &&
                        std::isfinite(how.origin.y) && std::isfinite(sx) && std::isfinite(sy);
    if (texture == nullptr || region.w <= 0 || region.h <= 0 || !(sx > 0.0f) || !(sy > 0.0f) ||
        !finite) {
        return;
    }
    const SDL_FRect source{picture.corner.x + static_cast<float>(region.x),
                           picture.corner.y + static_cast<float>(region.y),
                           static_cast<float>(region.w), static_cast<float>(region.h)};
    const SDL_FPoint center{how.origin.x * sx, how.origin.y * sy};
    const SDL_FRect target{how.x - center.x, how.y - center.y, source.w * sx, source.h * sy};
    const SDL_FlipMode flip = FlipOf(how);
    const TextureDraw whole{source,
                            target,
                            center,
                            how.rotation,
                            (flip & SDL_FLIP_HORIZONTAL) != 0,
                            (flip & SDL_FLIP_VERTICAL) != 0};
    // Cut to what the target shows before SDL sees it: a draw scaled a thousandfold would
    // otherwise be scaled and turned whole in memory first.
    const SDL_FRect view = VisibleArea(sdlRenderer);
    TextureDraw drawn;
    if (!DrawClip::ToView(whole, view, drawn)) {
        return;
    }
    if (DrawClip::TooLarge(drawn, view)) {
        const SDL_Point first{static_cast<int>(drawn.source.x - picture.corner.x),
                              static_cast<int>(drawn.source.y - picture.corner.y)};
        DrawPixelsAsShapes(sdlRenderer, picture, first, drawn, view, how.tint);
        return;
    }
    SDL_SetTextureColorMod(texture, how.tint.r, how.tint.g, how.tint.b);
    SDL_SetTextureAlphaMod(texture, how.tint.a);
    SDL_RenderTextureRotated(sdlRenderer, texture, &drawn.source, &drawn.target, drawn.degrees,
                             &drawn.center, flip);
}

void Renderer::DrawTexture(SDL_Texture* texture, int x, int y, int w, int h)
{
    const SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                        static_cast<float>(h)};
    SDL_RenderTexture(sdlRenderer, texture, nullptr, &dst);
}

void Renderer::SetBarColor(SDL_Color color)
{
    barColor = color;
}

void Renderer::Present()
{
    SDL_RendererLogicalPresentation mode = SDL_LOGICAL_PRESENTATION_DISABLED;
    int logicalWidth = 0;
    int logicalHeight = 0;
    SDL_GetRenderLogicalPresentation(sdlRenderer, &logicalWidth, &logicalHeight, &mode);
    SDL_FRect shown{};
    SDL_GetRenderLogicalPresentationRect(sdlRenderer, &shown);
    // Stretched, overscanned or fitting exactly, the logical size leaves no edge to paint.
    if (mode == SDL_LOGICAL_PRESENTATION_DISABLED || (shown.x <= 0.0f && shown.y <= 0.0f)) {
        SDL_RenderPresent(sdlRenderer);
        return;
    }
    // Presenting a letterbox, SDL paints its bars black; an integer scale's border keeps what
    // the frame cleared it to. Both get the bar colour instead: the bars are painted here, in
    // window pixels, and SDL presents with its logical presentation off, as it does itself to
    // paint them. What a game set is put back afterwards, an unset viewport left unset so that
    // it goes on following the window.
    SDL_Rect viewport{};
    const bool viewportSet = SDL_RenderViewportSet(sdlRenderer);
    SDL_GetRenderViewport(sdlRenderer, &viewport);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderClipEnabled(sdlRenderer);
    SDL_GetRenderClipRect(sdlRenderer, &clip);
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_GetRenderScale(sdlRenderer, &scaleX, &scaleY);

    SDL_SetRenderLogicalPresentation(sdlRenderer, logicalWidth, logicalHeight,
                                     SDL_LOGICAL_PRESENTATION_DISABLED);
    SDL_SetRenderViewport(sdlRenderer, nullptr);
    SDL_SetRenderClipRect(sdlRenderer, nullptr);
    SDL_SetRenderScale(sdlRenderer, 1.0f, 1.0f);
    PaintBars(shown);
    SDL_RenderPresent(sdlRenderer);

    SDL_SetRenderLogicalPresentation(sdlRenderer, logicalWidth, logicalHeight, mode);
    SDL_SetRenderViewport(sdlRenderer, viewportSet ? &viewport : nullptr);
    SDL_SetRenderClipRect(sdlRenderer, clipped ? &clip : nullptr);
    SDL_SetRenderScale(sdlRenderer, scaleX, scaleY);
}

void Renderer::PaintBars(const SDL_FRect& shown)
{
    int width = 0;
    int height = 0;
    SDL_GetRenderOutputSize(sdlRenderer, &width, &height);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // Left and right over the whole height, then above and below between them: the rectangles
    // SDL paints its letterbox with, none of them overlapping.
    const SDL_FRect bars[] = {
        {0.0f, 0.0f, shown.x, h},
        {shown.x + shown.w, 0.0f, w - (shown.x + shown.w), h},
        {shown.x, 0.0f, shown.w, shown.y},
        {shown.x, shown.y + shown.h, shown.w, h - (shown.y + shown.h)},
    };
    SDL_Color drawColor{};
    SDL_GetRenderDrawColor(sdlRenderer, &drawColor.r, &drawColor.g, &drawColor.b, &drawColor.a);
    SDL_BlendMode blendMode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(sdlRenderer, &blendMode);
    SDL_SetRenderDrawBlendMode(sdlRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdlRenderer, barColor.r, barColor.g, barColor.b, barColor.a);
    for (const SDL_FRect& bar : bars) {
        if (bar.w > 0.0f && bar.h > 0.0f) {
            SDL_RenderFillRect(sdlRenderer, &bar);
        }
    }
    SDL_SetRenderDrawColor(sdlRenderer, drawColor.r, drawColor.g, drawColor.b, drawColor.a);
    SDL_SetRenderDrawBlendMode(sdlRenderer, blendMode);
}

void Renderer::Destroy()
{
    if (sdlRenderer != nullptr) {
        SDL_DestroyRenderer(sdlRenderer);
        sdlRenderer = nullptr;
    }
}

SDL_Renderer* Renderer::GetSDLRenderer() const
{
    return sdlRenderer;
}

int Renderer::MaxTextureSize(SDL_Renderer* renderer)
{
    const Sint64 reported = SDL_GetNumberProperty(SDL_GetRendererProperties(renderer),
                                                  SDL_PROP_RENDERER_MAX_TEXTURE_SIZE_NUMBER, 0);
    return reported > 0 && reported < kMaxTextureSide ? static_cast<int>(reported)
                                                      : kMaxTextureSide;
}

} // namespace pinewhistle
