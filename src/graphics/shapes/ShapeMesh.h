// Triangles for the shapes SDL's renderer has no call of its own for: thick lines, circles and
// ellipses filled or outlined, convex polygons. Pure arithmetic; Renderer hands the result to
// SDL_RenderGeometry.
#pragma once

#include <SDL3/SDL.h>

#include <span>
#include <vector>

namespace pinewhistle {

class ShapeMesh {
public:
    // Empties the mesh and sets the colour of the vertices added next.
    void Start(SDL_Color color);

    // A line from a to b as a rectangle width wide, centred on it; nothing for a zero length
    // or a width of 0 or less.
    void AddLine(SDL_FPoint a, SDL_FPoint b, float width);
    // The ellipse about center with radii rx and ry, as a fan of enough segments that no edge
    // strays a quarter pixel from the curve; nothing unless both radii are positive.
    void AddEllipse(SDL_FPoint center, float rx, float ry);
    // The band of the ellipse between its radii and thickness inward; a thickness past the
    // smaller radius fills the ellipse.
    void AddEllipseOutline(SDL_FPoint center, float rx, float ry, float thickness);
    // A convex polygon as a fan from its first point; false, nothing added, for fewer than three
    // points, points all on one line, or a polygon that is not convex.
    bool AddConvexPolygon(std::span<const SDL_FPoint> points);

    // Turns every vertex added so far by degrees clockwise about (0, 0), then moves it by at:
    // a shape built about (0, 0) in screen pixels placed where a camera sees it.
    void Place(float degrees, SDL_FPoint at);

    // How many segments an ellipse of these radii is drawn with.
    static int SegmentsFor(float rx, float ry);
    static bool IsConvex(std::span<const SDL_FPoint> points);

    const std::vector<SDL_Vertex>& Vertices() const { return vertices; }
    const std::vector<int>& Indices() const { return indices; }

private:
    int AddVertex(SDL_FPoint at);
    void AddTriangle(int a, int b, int c);
    // The direction of the segment's first point from the centre, segment 0 pointing right.
    static SDL_FPoint OnUnitCircle(int segment, int segments);
    static SDL_FPoint OnEllipse(SDL_FPoint center, float rx, float ry, SDL_FPoint direction);

    SDL_FColor color{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

} // namespace pinewhistle
