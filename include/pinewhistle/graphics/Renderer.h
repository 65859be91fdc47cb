/// @class pinewhistle::Renderer
/// The SDL renderer of the window: clear (to black or a colour), present (with the bars round a
/// logical presentation in a colour of the game's), a filled rectangle and a stretched texture,
/// placed in integer window pixels; pictures (an ImageManager's, each a TextureRegion), and shapes
/// (outlines, lines, circles, ellipses, triangles, convex polygons), placed in float window
/// pixels. Rectangles, shapes, pictures and the text of a TextRenderer on this renderer blend as
/// SetBlendMode chose (by their alpha unless chosen otherwise); everything is drawn in the order
/// of the calls. A shape with a corner more than 4194304 pixels from the origin, or one that is
/// no number, draws nothing (SDL's software renderer would overflow on it). A draw wholly
/// outside what the target shows is not sent to SDL: the area is read from SDL at each Clear
/// and Present and after each viewport or target set here, so a game that changes SDL's
/// viewport, render scale or logical presentation itself (through GetSDLRenderer) does it
/// before a Clear.
#pragma once

#include "pinewhistle/graphics/BlendMode.h"
#include "pinewhistle/graphics/Camera2D.h"
#include "pinewhistle/graphics/TextureRegion.h"
#include "pinewhistle/graphics/images/ImageDraw.h"
#include "pinewhistle/graphics/images/ImageHandle.h"

#include <SDL3/SDL_render.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace pinewhistle {

class RenderTarget;
struct TextureDraw;

class Renderer {
public:
    /// Creates the renderer for the window (SDL picks the driver). On failure writes
    /// "Renderer Init Failed: <SDL error>" to standard error.
    [[nodiscard]] bool Init(SDL_Window* window);
    /// Clears to opaque black; the draw colour stays black.
    void Clear();
    /// Clears the whole target to the colour (under a logical presentation the bars round it
    /// too, as SDL_RenderClear does), its alpha written as given, not blended (a window shows
    /// none; a target texture keeps it); the draw colour stays that colour.
    void Clear(SDL_Color color);
    /// Fills {x, y, w, h} in the colour, blended by its alpha; the draw colour stays that colour.
    void DrawRect(int x, int y, int w, int h, SDL_Color color);
    /// The outline of {x, y, w, h}, thickness pixels wide inside it (the whole rectangle when it
    /// is that thin), blended by the colour's alpha, no pixel twice.
    /// Sides and thicknesses are summed in 64 bits, and every rectangle is cut far outside the
    /// target before SDL sees it, so that any int is safe.
    void DrawRectOutline(int x, int y, int w, int h, SDL_Color color, int thickness = 1);
    /// A line from from to to, width pixels wide and centred on it, with square ends at the two
    /// points; nothing for a zero length or width.
    void DrawLine(SDL_FPoint from, SDL_FPoint to, float width, SDL_Color color);
    /// A filled circle; nothing unless radius is positive.
    void DrawCircle(SDL_FPoint center, float radius, SDL_Color color);
    /// A circle's outline, thickness pixels inward from radius.
    void DrawCircleOutline(SDL_FPoint center, float radius, SDL_Color color,
                           float thickness = 1.0f);
    /// A filled ellipse with radii rx (across) and ry (down); nothing unless both are positive.
    void DrawEllipse(SDL_FPoint center, float rx, float ry, SDL_Color color);
    /// An ellipse's outline, thickness pixels inward from its radii.
    void DrawEllipseOutline(SDL_FPoint center, float rx, float ry, SDL_Color color,
                            float thickness = 1.0f);
    /// A filled triangle, its corners in either order.
    void DrawTriangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color color);
    /// A filled convex polygon, its corners in order round it (either way). Draws nothing and
    /// answers false for fewer than three points, points on one line, or a polygon that is not
    /// convex.
    bool DrawPolygon(std::span<const SDL_FPoint> points, SDL_Color color);

    /// Draws the whole picture in its own size with its top-left corner at (x, y). A picture is
    /// an Image or an ImageHandle (each gives its TextureRegion): the empty handle, a name
    /// unloaded since, and a picture whose renderer was destroyed draw nothing.
    void DrawImage(const TextureRegion& picture, float x, float y);
    /// The same for a handle: one wholly outside GetVisibleArea costs a few comparisons, its
    /// picture not looked up (a large world's sprites are mostly off screen).
    void DrawImage(const ImageHandle& picture, float x, float y)
    {
        if (Sees(x, y, static_cast<float>(picture.GetWidth()),
                 static_cast<float>(picture.GetHeight()))) {
            DrawSeenImage(static_cast<TextureRegion>(picture), x, y);
        }
    }
    /// Draws a region of the picture placed, turned, scaled, flipped and tinted as how says:
    /// the same pixels as SDL_RenderTextureRotated drawing that region from a texture of the
    /// picture's own. A draw covering more than four times the target is first cut to the
    /// picture pixels that land on it (SDL's software renderer would scale and turn the whole
    /// in memory): the same picture, but for edges between picture pixels that may lie a few
    /// pixels from where SDL's own clipping rounds them; where one picture pixel is larger
    /// than the target, each is drawn as a shape of its colour, as nearest filtering shows it.
    /// A place, turn, origin or scale that is infinite or no number draws nothing.
    void DrawImage(const TextureRegion& picture, const ImageDraw& how);
    /// Draws the whole texture stretched to {x, y, w, h}, with the texture's own colour and
    /// alpha modulation, blended as SetBlendMode chose (the texture's blend mode is set to it)
    /// and through the camera as a picture is (turned about its top-left corner); one wholly
    /// outside the view is not sent to SDL. The texture stays the caller's.
    void DrawTexture(SDL_Texture* texture, int x, int y, int w, int h);
    /// Draws triangles, three indices into vertices each (vertices in threes when indices is
    /// empty), coloured by their vertices and, with a texture, sampled from it at their texture
    /// coordinates (0 to 1 across the whole texture, as SDL_RenderGeometry takes them): one
    /// SDL_RenderGeometry call. Positions are points as every draw's (world points through the
    /// camera); the texture's colour and alpha modulation are set to none, its blend mode and
    /// the renderer's to the one SetBlendMode chose. A batch wholly outside the view, or with
    /// an index outside vertices, a position that is no number or one more than 4194304
    /// pixels from the origin, is not sent to SDL. The texture stays the caller's.
    void DrawGeometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                      std::span<const int> indices);
    /// The rectangle of points (world points through the camera) that holds all the bound
    /// target, viewport or window can show, with a pixel or two to spare: what lies wholly
    /// outside it would not be seen. A game culls its own draws with it.
    SDL_FRect GetVisibleArea() const
    {
        return culling.known ? culling.area : WorkOutVisibleArea().area;
    }
    /// How every later draw blends, on this renderer and in the TextRenderer drawing on it,
    /// until chosen again: BlendMode::Alpha at first. It is a state, not a draw: a game sets it
    /// round the draws that need another mode and back (the engine sets Alpha again before
    /// its overlay). Clear is not blended.
    void SetBlendMode(BlendMode mode);
    /// The mode chosen last.
    BlendMode GetBlendMode() const;
    /// Clips later draws to rect, intersected with the clip pushed before it (nothing is drawn
    /// where they do not meet), until PopClip. The rectangle is in the coordinates draws are
    /// given in: of the viewport, and logical ones under a logical presentation. Clear is not
    /// clipped (SDL clears the whole target).
    void PushClip(const SDL_Rect& rect);
    /// Puts back the clip from before the last PushClip. With nothing pushed it changes nothing,
    /// answers false and says so in one line, "PopClip: no clip rectangle pushed".
    bool PopClip();
    /// Draws later calls into area of the window (logical pixels under a logical presentation):
    /// (0, 0) is its top-left corner, and nothing is drawn outside it. Pushed clips are within
    /// it. An area without width or height is refused with one line, "Viewport not set: <w> x
    /// <h> has no area", and the viewport stays as it was.
    void SetViewport(const SDL_Rect& area);
    /// Draws into the whole window again.
    void ResetViewport();
    /// Binds target: every later draw of this renderer, and of a TextRenderer on it, lands in
    /// it (Clear clears it) until PopTarget. Targets nest: each PopTarget binds what was bound
    /// before its PushTarget. The clips pushed so far wait until then; the target has its own
    /// (none at first) and its own viewport. A target without a texture, or of another
    /// renderer, is refused in one line, "PushTarget: the target has no texture" or
    /// "PushTarget: the target belongs to another renderer": false, nothing bound.
    bool PushTarget(RenderTarget& target);
    /// Binds what was bound before the last PushTarget and puts its clips back. With nothing
    /// pushed it changes nothing, answers false and says "PopTarget: no render target pushed".
    /// When the target below is gone (destroyed while covered), the window is bound instead,
    /// said in one line.
    bool PopTarget();
    /// Binds a target for as long as the scope lives, then binds what was bound when it was
    /// made, popping whatever pushes inside it left.
    class TargetScope {
    public:
        /// PushTarget(target); Bound() says whether it was bound.
        TargetScope(Renderer& renderer, RenderTarget& target);
        /// Pops back to what was bound before.
        ~TargetScope();
        TargetScope(const TargetScope&) = delete;
        TargetScope& operator=(const TargetScope&) = delete;
        /// Whether the target was bound.
        bool Bound() const;

    private:
        Renderer& owner;
        std::size_t depth;
        bool bound;
    };
    /// Draws a target like a picture placed, turned, scaled, flipped and tinted as how says
    /// (its region in target pixels), sampled as the target's filter says, blended as
    /// SetBlendMode chose: the same pixels as SDL_RenderTextureRotated of that region. A draw
    /// many times larger than the view is cut to it first, and one whose pixels are larger than
    /// the view drawn as shapes of their colours, as DrawImage's is. A target without
    /// a texture draws nothing; the one bound now is refused in one line, "DrawTarget: a
    /// target cannot be drawn into itself".
    void DrawTarget(const RenderTarget& target, const ImageDraw& how);
    /// Draws later rectangles, shapes, pictures, targets and the text of a TextRenderer on
    /// this renderer in the camera's world: every point given is a world point, seen where
    /// camera.WorldToScreen puts it; widths, radii, thicknesses, scales and text are zoomed
    /// and turned with it (text as its glyphs' pixels scaled, nearest). Shapes and pictures
    /// wholly outside what the target shows are not sent to SDL. A copy is kept: a game sets
    /// it again once it has moved the camera. Text meant on screen, and the UI, are drawn
    /// after ClearCamera.
    void SetCamera(const Camera2D& camera);
    /// Draws in screen coordinates again (the UI over a world).
    void ClearCamera();
    /// The camera later draws go through, or null after ClearCamera (and before any).
    const Camera2D* GetCamera() const;
    /// Puts back the state a frame starts in: the window bound (a target left bound is said
    /// in one line, "Render target left bound: the window is bound again"),
    /// BlendMode::Alpha, no clip, no viewport, no camera. The
    /// engine calls it after the scene has drawn, before its overlay; the logical presentation,
    /// the bars and the kit's frame read-back never depend on these.
    void ResetDrawState();
    /// The colour of the window round a logical presentation that leaves its edges uncovered
    /// (the letterbox bars, the border of an integer scale), painted as each frame is presented:
    /// opaque black unless set.
    void SetBarColor(SDL_Color color);
    /// Shows what has been drawn since the last Clear, the edges round a logical presentation
    /// in the bar colour. The renderer's state (logical presentation, viewport, clip rectangle,
    /// scale, draw colour and blend mode) is as it was.
    void Present();
    /// Releases the SDL renderer; a second call does nothing. Call it before the window is
    /// destroyed: destroying a window also destroys its renderer.
    void Destroy();
    /// The handle stays this object's; callers must not destroy it.
    SDL_Renderer* GetSDLRenderer() const;

    /// The longest side of a texture that the engine creates on this SDL renderer: what the
    /// renderer reports, and never more than kMaxTextureSide, which also serves a renderer that
    /// reports no limit (SDL's software renderer).
    static int MaxTextureSize(SDL_Renderer* renderer);
    /// 16384: the limit of the GPU renderers here, and at most 1 GiB of RGBA pixels.
    static constexpr int kMaxTextureSide = 16384;

private:
    // An area draws are culled against, with its far edges.
    struct Culling {
        SDL_FRect area{};
        float right = 0.0f;
        float bottom = 0.0f;
        bool known = false;
    };

    void PaintBars(const SDL_FRect& shown);
    void ApplyClip();
    void Fill(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, SDL_Color color);
    void DrawEllipseMesh(SDL_FPoint center, float rx, float ry, SDL_Color color,
                         const float* thickness);
    ImageDraw Seen(const ImageDraw& how) const;
    bool DrawThroughUnturnedCamera(const TextureRegion& picture, float x, float y);
    const SDL_FRect& Shown() const;
    const Culling& WorkOutVisibleArea() const;
    // Whether {x, y, w, h} (in world points through the camera) meets GetVisibleArea.
    bool Sees(float x, float y, float w, float h) const
    {
        const Culling& view = culling.known ? culling : WorkOutVisibleArea();
        // One branch, not four: which of a world's sprites are in view is hard to foretell.
        return static_cast<bool>(
            static_cast<int>(x + w >= view.area.x) & static_cast<int>(x <= view.right) &
            static_cast<int>(y + h >= view.area.y) & static_cast<int>(y <= view.bottom));
    }
    void DrawSeenImage(const TextureRegion& picture, float x, float y);
    void ViewChanged();
    void DrawTargetPixelsAsShapes(const RenderTarget& target, const TextureDraw& drawn,
                                  const SDL_FRect& view, const ImageDraw& how);

    // The blend mode later draws use (the text's copy is in the SDL renderer's properties).
    BlendMode blend = BlendMode::Alpha;
    // The camera later draws go through, if any.
    std::optional<Camera2D> camera;
    // What the bound target shows (DrawState::VisibleArea), read from SDL when first needed
    // after it may have changed; every draw culls against it.
    mutable std::optional<SDL_FRect> viewArea;
    // The same through the camera, in world points (GetVisibleArea): every DrawImage at a
    // corner is tested against it before anything else is done.
    mutable Culling culling;

    // The clips pushed on what is bound now, each already cut to the one before it.
    std::vector<SDL_Rect> clips;
    // A target pushed, and the clips of what was bound under it.
    struct Binding {
        std::weak_ptr<void> target;
        std::vector<SDL_Rect> clipsBelow;
    };
    std::vector<Binding> bindings;

    SDL_Renderer* sdlRenderer = nullptr;
    SDL_Color barColor{0, 0, 0, 255};
};

} // namespace pinewhistle
