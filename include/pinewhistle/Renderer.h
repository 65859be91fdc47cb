/// @class pinewhistle::Renderer
/// The SDL renderer of the window: clear (to black or a colour), present (with the bars round a
/// logical presentation in a colour of the game's), a filled rectangle and a stretched texture,
/// placed in integer window pixels; pictures (an ImageManager's, each a TextureRegion), and shapes
/// (outlines, lines, circles, ellipses, triangles, convex polygons), placed in float window
/// pixels. Shapes and rectangles blend by their colour's alpha; everything is drawn in the order
/// of the calls. A shape with a corner more than 4194304 pixels from the origin, or one that is
/// no number, draws nothing (SDL's software renderer would overflow on it).
#pragma once

#include "pinewhistle/TextureRegion.h"
#include "pinewhistle/systems/images/ImageDraw.h"

#include <SDL3/SDL_render.h>

#include <span>

namespace pinewhistle {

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
    /// Draws a region of the picture placed, turned, scaled, flipped and tinted as how says:
    /// the same pixels as SDL_RenderTextureRotated drawing that region from a texture of the
    /// picture's own. A draw covering more than four times the target is first cut to the
    /// picture pixels that land on it (SDL's software renderer would scale and turn the whole
    /// in memory): the same picture, but for edges between picture pixels that may lie a few
    /// pixels from where SDL's own clipping rounds them; where one picture pixel is larger
    /// than the target, each is drawn as a shape of its colour, as nearest filtering shows it.
    /// A place, turn, origin or scale that is infinite or no number draws nothing.
    void DrawImage(const TextureRegion& picture, const ImageDraw& how);
    /// Draws the whole texture stretched to {x, y, w, h}. The texture stays the caller's.
    void DrawTexture(SDL_Texture* texture, int x, int y, int w, int h);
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
    void PaintBars(const SDL_FRect& shown);

    SDL_Renderer* sdlRenderer = nullptr;
    SDL_Color barColor{0, 0, 0, 255};
};

} // namespace pinewhistle
