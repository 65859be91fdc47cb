// Renderer: thin wrapper over SDL's 2D renderer. The results of drawing calls are deliberately
// ignored: a failed draw changes nothing the engine could act on. Shapes SDL has no call for are
// triangles from ShapeMesh; pictures are regions of textures, which the pictures name.
#include "pinewhistle/graphics/Renderer.h"

#include "graphics/DrawClip.h"
#include "graphics/DrawState.h"
#include "graphics/TextureState.h"
#include "graphics/shapes/ShapeMesh.h"
#include "pinewhistle/graphics/RenderTarget.h"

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

// Read from SDL once, and again after anything that can change it: a frame's Clear and
// Present, a viewport or target set or popped here.
const SDL_FRect& Renderer::Shown() const
{
    if (!viewArea) {
        viewArea = DrawState::VisibleArea(sdlRenderer);
    }
    return *viewArea;
}

void Renderer::ViewChanged()
{
    viewArea.reset();
    culling.known = false;
}

void Renderer::Clear(SDL_Color color)
{
    ViewChanged();
    SDL_SetRenderDrawColor(sdlRenderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(sdlRenderer);
}

namespace {

// A picture's own colours: no colour or alpha modulation.
constexpr SDL_Color kUntinted{255, 255, 255, 255};

// Reused by every shape drawn on this thread, so that a shape a frame allocates nothing.
thread_local ShapeMesh shapeMesh;

// The mesh, unless it lies wholly outside view (what the target shows).
void DrawMesh(SDL_Renderer* renderer, const ShapeMesh& mesh, const SDL_FRect& view, BlendMode mode)
{
    if (mesh.Indices().empty() || !DrawState::Shows(mesh.Vertices(), view)) {
        return;
    }
    // Untextured geometry blends by the renderer's draw blend mode.
    DrawState::BlendShapes(renderer, mode);
    SDL_RenderGeometry(renderer, nullptr, mesh.Vertices().data(),
                       static_cast<int>(mesh.Vertices().size()), mesh.Indices().data(),
                       static_cast<int>(mesh.Indices().size()));
}

// The region of a picture or target a draw asks for, cut to its width and height.
SDL_Rect RegionOf(int width, int height, const ImageDraw& how)
{
    const SDL_Rect whole{0, 0, width, height};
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
              std::int64_t h, SDL_Color color, BlendMode mode)
{
    const std::int64_t left = std::clamp(x, -kFarEdge, kFarEdge);
    const std::int64_t top = std::clamp(y, -kFarEdge, kFarEdge);
    const std::int64_t right = std::clamp(x + w, -kFarEdge, kFarEdge);
    const std::int64_t bottom = std::clamp(y + h, -kFarEdge, kFarEdge);
    if (right <= left || bottom <= top) {
        return;
    }
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    DrawState::BlendShapes(renderer, mode);
    const SDL_FRect rect{static_cast<float>(left), static_cast<float>(top),
                         static_cast<float>(right - left), static_cast<float>(bottom - top)};
    SDL_RenderFillRect(renderer, &rect);
}

// Picture pixels larger than the view: each drawn as a shape of its colour, tinted, cut to the
// view, as nearest filtering shows it. No texture is scaled, so nothing large is made.
// pixels are RGBA rows of width pixels; the one at first is the draw's source corner.
void DrawPixelsAsShapes(SDL_Renderer* renderer, std::span<const std::uint8_t> pixels, int width,
                        SDL_Point first, const TextureDraw& drawn, const SDL_FRect& view,
                        SDL_Color tint, BlendMode mode)
{
    const int firstColumn = first.x;
    const int firstRow = first.y;
    const auto scaled = [](std::uint8_t value, std::uint8_t by) {
        return static_cast<std::uint8_t>(value * by / 255);
    };
    for (int row = 0; row < static_cast<int>(drawn.source.h); ++row) {
        for (int column = 0; column < static_cast<int>(drawn.source.w); ++column) {
            const std::vector<SDL_FPoint> outline =
                DrawClip::PixelOutline(drawn, column, row, view);
            const std::size_t at =
                (static_cast<std::size_t>(firstRow + row) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(firstColumn + column)) *
                4;
            if (outline.size() < 3 || at + 4 > pixels.size()) {
                continue;
            }
            shapeMesh.Start({scaled(pixels[at], tint.r), scaled(pixels[at + 1], tint.g),
                             scaled(pixels[at + 2], tint.b), scaled(pixels[at + 3], tint.a)});
            if (shapeMesh.AddConvexPolygon(outline)) {
                DrawMesh(renderer, shapeMesh, view, mode);
            }
        }
    }
}

// Whether the draw's target rectangle, turned about its centre, may reach into view: its
// corners all lie within the turning point's distance to the farthest of them.
bool Reaches(const TextureDraw& draw, const SDL_FRect& view)
{
    const SDL_FRect& t = draw.target;
    if (draw.degrees == 0.0) {
        return t.x + t.w >= view.x && t.x <= view.x + view.w && t.y + t.h >= view.y &&
               t.y <= view.y + view.h;
    }
    const SDL_FPoint pivot{t.x + draw.center.x, t.y + draw.center.y};
    const float across = std::max(draw.center.x, t.w - draw.center.x);
    const float down = std::max(draw.center.y, t.h - draw.center.y);
    const float reach = std::sqrt(across * across + down * down);
    return pivot.x + reach >= view.x && pivot.x - reach <= view.x + view.w &&
           pivot.y + reach >= view.y && pivot.y - reach <= view.y + view.h;
}

// Where source (in texture pixels) placed as how says lands, cut to view (what the target
// shows) before SDL sees it: a draw scaled a thousandfold would otherwise be scaled and turned
// whole in memory first. False when nothing lands, or a place, turn or scale is no finite
// number.
bool Place(const SDL_FRect& source, const ImageDraw& how, const SDL_FRect& view, TextureDraw& drawn)
{
    const float sx = std::abs(how.scaleX);
    const float sy = std::abs(how.scaleY);
    const bool finite = std::isfinite(how.x) && std::isfinite(how.y) &&
                        std::isfinite(how.rotation) && std::isfinite(how.origin.x) &&
                        std::isfinite(how.origin.y) && std::isfinite(sx) && std::isfinite(sy);
    if (source.w <= 0.0f || source.h <= 0.0f || !(sx > 0.0f) || !(sy > 0.0f) || !finite) {
        return false;
    }
    const SDL_FPoint center{how.origin.x * sx, how.origin.y * sy};
    const SDL_FRect target{how.x - center.x, how.y - center.y, source.w * sx, source.h * sy};
    const SDL_FlipMode flip = FlipOf(how);
    const TextureDraw whole{source,
                            target,
                            center,
                            how.rotation,
                            (flip & SDL_FLIP_HORIZONTAL) != 0,
                            (flip & SDL_FLIP_VERTICAL) != 0};
    return Reaches(whole, view) && DrawClip::ToView(whole, view, drawn);
}

// A placed draw, tinted and blended as chosen.
void DrawPlaced(SDL_Renderer* renderer, SDL_Texture* texture, const TextureDraw& drawn,
                const ImageDraw& how, BlendMode mode)
{
    TextureState::Set(texture, how.tint, DrawState::ToSdl(mode));
    SDL_RenderTextureRotated(renderer, texture, &drawn.source, &drawn.target, drawn.degrees,
                             &drawn.center, FlipOf(how));
}

} // namespace

namespace {

// Points a camera sees, reused by every polygon drawn through one on this thread.
thread_local std::vector<SDL_FPoint> seenPoints;
// Vertices a camera sees, reused by every batch of triangles drawn through one on this thread.
thread_local std::vector<SDL_Vertex> seenVertices;

} // namespace

void Renderer::Fill(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, SDL_Color color)
{
    if (!camera) {
        FillRect(sdlRenderer, x, y, w, h, color, blend);
        return;
    }
    const auto left = static_cast<float>(x);
    const auto top = static_cast<float>(y);
    const auto right = static_cast<float>(x + w);
    const auto bottom = static_cast<float>(y + h);
    const SDL_FPoint corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    if (w > 0 && h > 0) {
        static_cast<void>(DrawPolygon(corners, color));
    }
}

void Renderer::DrawRect(int x, int y, int w, int h, SDL_Color color)
{
    Fill(x, y, w, h, color);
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
        Fill(left, top, width, height, color);
        return;
    }
    // Top and bottom full width, the sides between them: no pixel is blended twice.
    Fill(left, top, width, side, color);
    Fill(left, top + height - side, width, side, color);
    Fill(left, top + side, side, height - 2 * side, color);
    Fill(left + width - side, top + side, side, height - 2 * side, color);
}

void Renderer::DrawLine(SDL_FPoint from, SDL_FPoint to, float width, SDL_Color color)
{
    shapeMesh.Start(color);
    if (camera) {
        shapeMesh.AddLine(camera->WorldToScreen(from), camera->WorldToScreen(to),
                          width * camera->GetZoom());
    } else {
        shapeMesh.AddLine(from, to, width);
    }
    DrawMesh(sdlRenderer, shapeMesh, Shown(), blend);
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
    DrawEllipseMesh(center, rx, ry, color, nullptr);
}

void Renderer::DrawEllipseOutline(SDL_FPoint center, float rx, float ry, SDL_Color color,
                                  float thickness)
{
    DrawEllipseMesh(center, rx, ry, color, &thickness);
}

// Through a camera, built about (0, 0) at the size seen, so that it has the segments that
// size needs, then turned and placed.
void Renderer::DrawEllipseMesh(SDL_FPoint center, float rx, float ry, SDL_Color color,
                               const float* thickness)
{
    const float zoom = camera ? camera->GetZoom() : 1.0f;
    const SDL_FPoint built = camera ? SDL_FPoint{0.0f, 0.0f} : center;
    shapeMesh.Start(color);
    if (thickness != nullptr) {
        shapeMesh.AddEllipseOutline(built, rx * zoom, ry * zoom, *thickness * zoom);
    } else {
        shapeMesh.AddEllipse(built, rx * zoom, ry * zoom);
    }
    if (camera) {
        shapeMesh.Place(camera->GetRotation(), camera->WorldToScreen(center));
    }
    DrawMesh(sdlRenderer, shapeMesh, Shown(), blend);
}

void Renderer::DrawTriangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color color)
{
    const SDL_FPoint corners[] = {a, b, c};
    // A triangle is convex unless its corners lie on one line, which covers no pixel anyway.
    static_cast<void>(DrawPolygon(corners, color));
}

bool Renderer::DrawPolygon(std::span<const SDL_FPoint> points, SDL_Color color)
{
    shapeMesh.Start(color);
    if (camera) {
        seenPoints.clear();
        for (const SDL_FPoint& point : points) {
            seenPoints.push_back(camera->WorldToScreen(point));
        }
        points = seenPoints;
    }
    if (!shapeMesh.AddConvexPolygon(points)) {
        return false;
    }
    DrawMesh(sdlRenderer, shapeMesh, Shown(), blend);
    return true;
}

void Renderer::DrawImage(const TextureRegion& picture, float x, float y)
{
    // Most sprites of a large world are off screen: they cost four comparisons.
    if (Sees(x, y, static_cast<float>(picture.width), static_cast<float>(picture.height))) {
        DrawSeenImage(picture, x, y);
    }
}

// A picture at (x, y) that meets the visible area.
void Renderer::DrawSeenImage(const TextureRegion& picture, float x, float y)
{
    if (camera) {
        if (!DrawThroughUnturnedCamera(picture, x, y)) {
            ImageDraw how;
            how.x = x;
            how.y = y;
            DrawImage(picture, how);
        }
        return;
    }
    SDL_Texture* texture = picture.texture;
    if (texture == nullptr) {
        return;
    }
    const auto w = static_cast<float>(picture.width);
    const auto h = static_cast<float>(picture.height);
    const SDL_FRect source{picture.corner.x, picture.corner.y, w, h};
    const SDL_FRect target{x, y, w, h};
    // The page is shared: every draw asks for the modulation it needs.
    TextureState::Set(texture, kUntinted, DrawState::ToSdl(blend));
    SDL_RenderTexture(sdlRenderer, texture, &source, &target);
}

// What DrawImage with an ImageDraw at (x, y) does, without its general placing: through a
// camera that is not turned, the picture's own size scaled by the zoom lands at the corner's
// place. False, nothing drawn, where that is not the whole story: a turned camera, an empty
// picture, a draw large enough to be cut.
bool Renderer::DrawThroughUnturnedCamera(const TextureRegion& picture, float x, float y)
{
    const auto w = static_cast<float>(picture.width);
    const auto h = static_cast<float>(picture.height);
    if (camera->GetRotation() != 0.0f || picture.texture == nullptr || w <= 0.0f || h <= 0.0f) {
        return false;
    }
    const float zoom = camera->GetZoom();
    const SDL_FPoint at = camera->WorldToScreen({x, y});
    const TextureDraw drawn{
        {picture.corner.x, picture.corner.y, w, h}, {at.x, at.y, w * zoom, h * zoom}, {0.0f, 0.0f}};
    const SDL_FRect& view = Shown();
    if (DrawClip::TooLarge(drawn, view)) {
        return false;
    }
    if (Reaches(drawn, view)) {
        TextureState::Set(picture.texture, kUntinted, DrawState::ToSdl(blend));
        SDL_RenderTextureRotated(sdlRenderer, picture.texture, &drawn.source, &drawn.target, 0.0,
                                 &drawn.center, SDL_FLIP_NONE);
    }
    return true;
}

void Renderer::DrawImage(const TextureRegion& picture, const ImageDraw& how)
{
    SDL_Texture* texture = picture.texture;
    const SDL_Rect region = RegionOf(picture.width, picture.height, how);
    const SDL_FRect source{picture.corner.x + static_cast<float>(region.x),
                           picture.corner.y + static_cast<float>(region.y),
                           static_cast<float>(region.w), static_cast<float>(region.h)};
    TextureDraw drawn;
    const SDL_FRect view = Shown();
    if (texture == nullptr || !Place(source, Seen(how), view, drawn)) {
        return;
    }
    if (DrawClip::TooLarge(drawn, view)) {
        const SDL_Point first{static_cast<int>(drawn.source.x - picture.corner.x),
                              static_cast<int>(drawn.source.y - picture.corner.y)};
        DrawPixelsAsShapes(sdlRenderer, picture.pixels, picture.width, first, drawn, view, how.tint,
                           blend);
        return;
    }
    DrawPlaced(sdlRenderer, texture, drawn, how, blend);
}

void Renderer::DrawTexture(SDL_Texture* texture, int x, int y, int w, int h)
{
    const SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                        static_cast<float>(h)};
    DrawState::WholeTexture(sdlRenderer, texture, dst);
}

void Renderer::DrawGeometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                            std::span<const int> indices)
{
    std::span<const SDL_Vertex> drawn = vertices;
    if (camera) {
        seenVertices.assign(vertices.begin(), vertices.end());
        for (SDL_Vertex& vertex : seenVertices) {
            vertex.position = camera->WorldToScreen(vertex.position);
        }
        drawn = seenVertices;
    }
    if (!DrawState::Shows(drawn, Shown())) {
        return;
    }
    if (texture != nullptr) {
        // A shared page keeps whatever modulation the last draw from it set.
        TextureState::Set(texture, kUntinted, DrawState::ToSdl(blend));
    }
    DrawState::BlendShapes(sdlRenderer, blend);
    SDL_RenderGeometry(sdlRenderer, texture, drawn.data(), static_cast<int>(drawn.size()),
                       indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
    TextureState::DrawnAsTriangles(texture);
}

const Renderer::Culling& Renderer::WorkOutVisibleArea() const
{
    const SDL_FRect area = camera ? camera->VisibleWorld(Shown()) : Shown();
    culling = {area, area.x + area.w, area.y + area.h, true};
    return culling;
}

void Renderer::SetBlendMode(BlendMode mode)
{
    blend = mode;
    DrawState::ChooseBlend(sdlRenderer, mode);
}

BlendMode Renderer::GetBlendMode() const
{
    return blend;
}

void Renderer::PushClip(const SDL_Rect& rect)
{
    SDL_Rect cut = rect;
    if (!clips.empty() && !SDL_GetRectIntersection(&clips.back(), &rect, &cut)) {
        cut = {0, 0, 0, 0};
    }
    cut.w = std::max(cut.w, 0);
    cut.h = std::max(cut.h, 0);
    clips.push_back(cut);
    ApplyClip();
}

bool Renderer::PopClip()
{
    if (clips.empty()) {
        SDL_Log("PopClip: no clip rectangle pushed");
        return false;
    }
    clips.pop_back();
    ApplyClip();
    return true;
}

// An empty rectangle clips everything away in SDL: a clip is on with any size of 0 or more.
void Renderer::ApplyClip()
{
    SDL_SetRenderClipRect(sdlRenderer, clips.empty() ? nullptr : &clips.back());
}

void Renderer::SetViewport(const SDL_Rect& area)
{
    ViewChanged();
    if (area.w <= 0 || area.h <= 0) {
        SDL_Log("Viewport not set: %d x %d has no area", area.w, area.h);
        return;
    }
    SDL_SetRenderViewport(sdlRenderer, &area);
}

void Renderer::ResetViewport()
{
    ViewChanged();
    SDL_SetRenderViewport(sdlRenderer, nullptr);
}

bool Renderer::PushTarget(RenderTarget& target)
{
    SDL_Texture* texture = target.GetSDLTexture();
    if (texture == nullptr) {
        SDL_Log("PushTarget: the target has no texture");
        return false;
    }
    if (SDL_GetRendererFromTexture(texture) != sdlRenderer) {
        SDL_Log("PushTarget: the target belongs to another renderer");
        return false;
    }
    SDL_SetRenderTarget(sdlRenderer, texture);
    ViewChanged();
    bindings.push_back({target.Binding(), std::move(clips)});
    clips.clear();
    ApplyClip();
    return true;
}

bool Renderer::PopTarget()
{
    if (bindings.empty()) {
        SDL_Log("PopTarget: no render target pushed");
        return false;
    }
    clips = std::move(bindings.back().clipsBelow);
    bindings.pop_back();
    SDL_Texture* below =
        bindings.empty() ? nullptr : RenderTarget::TextureOf(bindings.back().target);
    if (!bindings.empty() && below == nullptr) {
        SDL_Log("PopTarget: the target below is gone; the window is bound instead");
    }
    SDL_SetRenderTarget(sdlRenderer, below);
    ViewChanged();
    ApplyClip();
    return true;
}

Renderer::TargetScope::TargetScope(Renderer& renderer, RenderTarget& target)
    : owner(renderer), depth(renderer.bindings.size()), bound(renderer.PushTarget(target))
{}

Renderer::TargetScope::~TargetScope()
{
    while (owner.bindings.size() > depth) {
        owner.PopTarget();
    }
}

bool Renderer::TargetScope::Bound() const
{
    return bound;
}

void Renderer::DrawTarget(const RenderTarget& target, const ImageDraw& how)
{
    SDL_Texture* texture = target.GetSDLTexture();
    if (texture == nullptr) {
        return;
    }
    if (texture == SDL_GetRenderTarget(sdlRenderer)) {
        SDL_Log("DrawTarget: a target cannot be drawn into itself");
        return;
    }
    const SDL_Rect region = RegionOf(target.GetWidth(), target.GetHeight(), how);
    const SDL_FRect source{static_cast<float>(region.x), static_cast<float>(region.y),
                           static_cast<float>(region.w), static_cast<float>(region.h)};
    TextureDraw drawn;
    const SDL_FRect view = Shown();
    if (!Place(source, Seen(how), view, drawn)) {
        return;
    }
    if (DrawClip::TooLarge(drawn, view)) {
        DrawTargetPixelsAsShapes(target, drawn, view, how);
        return;
    }
    DrawPlaced(sdlRenderer, texture, drawn, how, blend);
}

// A target pixel larger than the view, as DrawImage draws a picture's: the few pixels the draw
// was cut to are read back from the target, then each is drawn as a shape of its colour.
void Renderer::DrawTargetPixelsAsShapes(const RenderTarget& target, const TextureDraw& drawn,
                                        const SDL_FRect& view, const ImageDraw& how)
{
    const SDL_Rect cut{static_cast<int>(drawn.source.x), static_cast<int>(drawn.source.y),
                       static_cast<int>(drawn.source.w), static_cast<int>(drawn.source.h)};
    // Reused by every such draw on this thread.
    thread_local std::vector<std::uint8_t> pixels;
    int width = 0;
    if (!target.ReadArea(&cut, pixels, width)) {
        return;
    }
    DrawPixelsAsShapes(sdlRenderer, pixels, width, {0, 0}, drawn, view, how.tint, blend);
}

void Renderer::SetCamera(const Camera2D& seenThrough)
{
    camera = seenThrough;
    culling.known = false;
    DrawState::ChooseCamera(sdlRenderer, &*camera);
}

void Renderer::ClearCamera()
{
    camera.reset();
    culling.known = false;
    DrawState::ChooseCamera(sdlRenderer, nullptr);
}

const Camera2D* Renderer::GetCamera() const
{
    return camera ? &*camera : nullptr;
}

// A picture draw as the camera sees it: placed, turned and scaled with it.
ImageDraw Renderer::Seen(const ImageDraw& how) const
{
    if (!camera) {
        return how;
    }
    ImageDraw seen = how;
    const SDL_FPoint at = camera->WorldToScreen({how.x, how.y});
    seen.x = at.x;
    seen.y = at.y;
    seen.rotation = how.rotation + camera->GetRotation();
    seen.scaleX = how.scaleX * camera->GetZoom();
    seen.scaleY = how.scaleY * camera->GetZoom();
    return seen;
}

void Renderer::ResetDrawState()
{
    ClearCamera();
    if (!bindings.empty()) {
        SDL_Log("Render target left bound: the window is bound again");
        bindings.clear();
        SDL_SetRenderTarget(sdlRenderer, nullptr);
        ViewChanged();
    }
    SetBlendMode(BlendMode::Alpha);
    clips.clear();
    ApplyClip();
    ResetViewport();
}

void Renderer::SetBarColor(SDL_Color color)
{
    barColor = color;
}

void Renderer::Present()
{
    ViewChanged();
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
