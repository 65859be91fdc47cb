// The engine's shapes in pixels made into Box2D's in metres, with the checks that keep Box2D's
// assertions from stopping the program: sizes positive and finite, corners and chain points no
// closer than Box2D's linear slop, polygons with area at the world's scale.
#pragma once

#include "pinewhistle/collision/ConvexPolygon.h"
#include "pinewhistle/collision/Shapes.h"

#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <SDL3/SDL_rect.h>

#include <optional>
#include <span>
#include <string>

namespace pinewhistle {

class ShapeBuilder {
public:
    // Positions farther than this from the origin, in metres, are refused: Box2D's float
    // bounding boxes would overflow on the way.
    static constexpr float kMaxMetres = 1e6f;

    explicit ShapeBuilder(float pixelsPerMetre) : scale(pixelsPerMetre) {}

    // A point in pixels as metres, or nothing (with why) when it is no finite number or too far.
    std::optional<b2Vec2> Point(SDL_FPoint pixels, std::string& why) const;

    // Each shape, or nothing with why set to the reason.
    std::optional<b2PolygonShape> Box(float width, float height, SDL_FPoint offset, float degrees,
                                      std::string& why) const;
    std::optional<b2CircleShape> Circle(float radius, SDL_FPoint offset, std::string& why) const;
    std::optional<b2PolygonShape> Polygon(const ConvexPolygon& polygon, std::string& why) const;
    std::optional<b2EdgeShape> Edge(const Segment& edge, std::string& why) const;
    // Fills chain (Box2D's chain owns its points and is not copied) or answers false with why.
    bool Chain(std::span<const SDL_FPoint> points, bool loop, b2ChainShape& chain,
               std::string& why) const;

private:
    float scale;
};

} // namespace pinewhistle
