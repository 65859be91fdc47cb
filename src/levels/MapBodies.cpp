// A tile map's solids as static bodies.
#include "pinewhistle/levels/MapBodies.h"

#include "pinewhistle/levels/MapSolids.h"

#include <SDL3/SDL_log.h>

#include <variant>

namespace pinewhistle {

namespace {

// Adds one shape, placed in map pixels, to a static body at the origin.
class ShapeAdder {
public:
    ShapeAdder(PhysicsWorld& into, BodyHandle onto, const ShapeOptions& made)
        : world(into), body(onto), options(made)
    {}

    bool operator()(const SDL_FRect& rect) const
    {
        return world.AddBox(body, rect.w, rect.h, options,
                            {rect.x + rect.w / 2.0f, rect.y + rect.h / 2.0f});
    }
    bool operator()(const Circle& circle) const
    {
        return world.AddCircle(body, circle.radius, options, circle.center);
    }
    bool operator()(const Segment& segment) const { return world.AddEdge(body, segment, options); }
    bool operator()(const ConvexPolygon& polygon) const
    {
        return world.AddPolygon(body, polygon, options);
    }

private:
    PhysicsWorld& world;
    BodyHandle body;
    const ShapeOptions& options;
};

BodyHandle StaticBody(PhysicsWorld& world)
{
    BodyOptions still;
    still.type = BodyType::Static;
    return world.CreateBody(still);
}

void Note(const TileMap& map, MapBodies& bodies, int object, const char* why)
{
    std::string line = (object == 0 ? std::string("a tile's shape")
                                    : std::string("object ") + std::to_string(object)) +
                       " left out of physics: " + why;
    SDL_Log("Map %s: %s", map.source.c_str(), line.c_str());
    bodies.refused.push_back(std::move(line));
}

void AddTiles(PhysicsWorld& world, const TileMap& map, const SolidCellGrid& tiles,
              const ShapeOptions& options, MapBodies& bodies)
{
    if (tiles.Columns() == 0 || tiles.Rows() == 0) {
        return;
    }
    bodies.tiles = StaticBody(world);
    if (!world.AddSolidGrid(bodies.tiles, tiles, options)) {
        Note(map, bodies, 0, "the solid tiles' outlines were refused by the world");
    }
}

} // namespace

MapBodies AddMapBodies(PhysicsWorld& world, const TileMap& map, const ShapeOptions& options)
{
    MapSolids solids = CollectSolids(map);
    MapBodies bodies;
    bodies.refused = std::move(solids.refused);
    AddTiles(world, map, solids.tiles, options, bodies);
    for (const SolidShape& solid : solids.shapes) {
        // The shapes of one object (a polyline's stretches) and of every tile come in a row.
        if (bodies.objects.empty() || bodies.objects.back().object != solid.object) {
            bodies.objects.push_back({solid.object, StaticBody(world)});
        }
        if (!std::visit(ShapeAdder(world, bodies.objects.back().body, options), solid.shape)) {
            Note(map, bodies, solid.object, "too small or too thin for the world");
        }
    }
    return bodies;
}

} // namespace pinewhistle
