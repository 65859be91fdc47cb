/*
 * Checks how map objects and tile layers become collision shapes and solid cells. Results are
 * written out as short texts, so that one table can hold rectangles, circles, segments, polygons
 * and refusals alike, and a failure shows both sides readably. The tests go from single objects to
 * one layer's grid, then to whole maps, where the layers are merged and what is left out is listed
 * and logged.
 */
#include "pinewhistle/levels/MapSolids.h"

#include "LevelMaps.h"
#include "SdlLogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

using namespace pinewhistle;

namespace {

// Rounded to hundredths, so that a quarter turn's cosine reads as 0.
std::string Number(float value)
{
    const float rounded = std::round(value * 100.0f) / 100.0f;
    // A small negative value rounds to -0, which would print with a minus sign; it compares equal
    // to 0, so it is replaced by plain 0.
    std::string text = std::to_string(rounded == 0.0f ? 0.0f : rounded);
    // Cuts the trailing zeros and then a bare point: 4.000000 becomes "4." and then "4", while
    // 2.500000 becomes "2.5".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

std::string Point(SDL_FPoint point)
{
    return Number(point.x) + "," + Number(point.y);
}

// The visitor for a Shape, with an overload for each kind it may hold. std::visit does not compile
// if a kind has no overload, so a new kind of shape needs one here too.
struct Describe {
    std::string operator()(const SDL_FRect& r) const
    {
        return std::string("rect ") + Point({r.x, r.y}) + ' ' + Point({r.w, r.h});
    }
    std::string operator()(const Circle& c) const
    {
        return std::string("circle ") + Point(c.center) + ' ' + Number(c.radius);
    }
    std::string operator()(const Segment& s) const
    {
        return std::string("segment ") + Point(s.a) + ' ' + Point(s.b);
    }
    std::string operator()(const ConvexPolygon& polygon) const
    {
        std::string text = "polygon";
        for (const SDL_FPoint point : polygon.Points()) {
            text += ' ';
            text += Point(point);
        }
        return text;
    }
};

// A refusal hides any shapes, and otherwise the shapes are joined by "; " in their order. The
// order is therefore part of what the tests expect.
std::string Described(const ObjectShapes& shapes)
{
    if (!shapes.refused.empty()) {
        return std::string("refused: ") + shapes.refused;
    }
    std::string text;
    for (const Shape& shape : shapes.shapes) {
        text += text.empty() ? "" : "; ";
        text += std::visit(Describe{}, shape);
    }
    return text;
}

// Takes the object by value and returns the changed copy, so that a table row can nest it around
// Object() in one expression.
MapObject WithPoints(MapObject object, std::vector<MapPoint> points)
{
    object.points = std::move(points);
    return object;
}

MapObject Turned(MapObject object, float degrees)
{
    object.rotation = degrees;
    return object;
}

} // namespace

TEST(MapSolidsTest, EachObjectShapeBecomesItsCollisionShapeOrIsRefusedWithItsReason)
{
    // Both parts are nonzero and they differ, so an offset forgotten or with x and y swapped
    // changes the expected text.
    const MapPoint offset{100.0f, 200.0f};
    struct Case {
        const char* name;
        MapObject object;
        std::string expected;
    };
    // The turned rectangle keeps its corner at 110,210, and its 4 pixel width now points down the
    // screen, to 110,214. The tile object's position is its lower left corner, so y = 16 with a
    // height of 16 gives a top of 0, plus the offset 200. The nine corners also lie in one line,
    // so that row shows that their number is the reason given first.
    const Case cases[] = {
        {"rectangle", Object(ObjectShape::Rectangle, 1, 2, 3, 4, 5), "rect 102,203 4,5"},
        {"rectangle turned a quarter about its corner",
         Turned(Object(ObjectShape::Rectangle, 1, 10, 10, 4, 2), 90.0f),
         "polygon 110,210 110,214 108,214 108,210"},
        {"tile object stands on its position", Object(ObjectShape::Tile, 1, 0, 16, 16, 16),
         "rect 100,200 16,16"},
        {"circle", Object(ObjectShape::Ellipse, 1, 0, 0, 6, 6), "circle 103,203 3"},
        {"ellipse", Object(ObjectShape::Ellipse, 1, 0, 0, 6, 4),
         "refused: an ellipse that is not a circle"},
        {"convex polygon",
         WithPoints(Object(ObjectShape::Polygon, 1, 1, 1), {{0, 0}, {4, 0}, {0, 4}}),
         "polygon 101,201 105,201 101,205"},
        {"concave polygon",
         WithPoints(Object(ObjectShape::Polygon, 1, 0, 0), {{0, 0}, {4, 0}, {1, 1}, {0, 4}}),
         "refused: a polygon that is concave, or has fewer than 3 corners, two at one place or "
         "three in a line"},
        {"polygon of nine corners",
         WithPoints(Object(ObjectShape::Polygon, 1, 0, 0),
                    {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}),
         "refused: a polygon of more than 8 corners"},
        {"polyline, a repeated point skipped",
         WithPoints(Object(ObjectShape::Polyline, 1, 0, 0), {{0, 0}, {8, 0}, {8, 0}, {8, 8}}),
         "segment 100,200 108,200; segment 108,200 108,208"},
        {"polyline of one point", WithPoints(Object(ObjectShape::Polyline, 1, 0, 0), {{0, 0}}),
         "refused: a polyline of no length"},
        {"point", Object(ObjectShape::Point, 1, 5, 5), "refused: a point has no shape"},
        {"text", Object(ObjectShape::Text, 1, 0, 0, 10, 10), "refused: a text object has no shape"},
        {"rectangle of no width", Object(ObjectShape::Rectangle, 1, 0, 0, 0, 5),
         "refused: a rectangle of no area"},
        {"not a number", Object(ObjectShape::Rectangle, 1, NAN, 0, 4, 4),
         "refused: a position, size or turn that is no finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Described(ObjectToShapes(c.object, offset)), c.expected);
    }
}

TEST(MapSolidsTest, ALayersGridLiesWhereItsFirstChunkIsAndHoldsItsWholeCellSolids)
{
    // An infinite map's layer whose chunks begin two cells left of and one above the origin.
    MapLayer layer = TileLayer(4, 3, {0, 0, 0, 0, 1, 0, 0, 3, 2, 2, 2, 2}, -2, -1);
    layer.shownOffset = {3.0f, 4.0f};
    const TileMap map = LevelMap({layer});
    const SolidCellGrid grid = SolidTilesOf(map, map.layers[0]);
    ASSERT_EQ(grid.Columns(), 4);
    ASSERT_EQ(grid.Rows(), 3);
    // Start cell times tile size plus the layer's offset: -2 * 16 + 3 = -29 across and -1 * 16 + 4
    // = -12 down. The grid's own columns and rows still count from 0.
    EXPECT_EQ(grid.Origin().x, -32.0f + 3.0f);
    EXPECT_EQ(grid.Origin().y, -16.0f + 4.0f);
    for (int column = 0; column < 4; ++column) {
        SCOPED_TRACE(column);
        EXPECT_FALSE(grid.IsSolid(column, 0));
        EXPECT_FALSE(grid.IsSolid(column, 1)) << "plain, or solid only in its own shape";
        EXPECT_TRUE(grid.IsSolid(column, 2));
    }
    // A layer without tiles gives an empty grid.
    EXPECT_EQ(SolidTilesOf(map, ObjectLayer({})).Columns(), 0);
}

TEST(MapSolidsTest, AllSolidLayersShareOneGridAndWhatIsLeftOutIsSaidNamingTheMap)
{
    // One row above the map's first, so the shared grid must begin at row -1.
    MapLayer high = TileLayer(2, 1, {2, 0}, 0, -1);
    high.name = "ledge";
    MapLayer shifted = TileLayer(1, 1, {2});
    shifted.id = 7;
    shifted.name = "shifted";
    shifted.shownOffset = {8.0f, 0.0f};
    // Its offset differs as well, but its tile is plain. It adds no solid cell, so no refusal is
    // expected for it.
    MapLayer decoration = TileLayer(1, 1, {1});
    decoration.shownOffset = {5.0f, 0.0f};
    // Object 4 is solid and fits, object 5 is solid but has no matching shape, and object 6 is of
    // another class. The last is passed over without a message, since it never asked to collide.
    MapLayer things = ObjectLayer({Object(ObjectShape::Rectangle, 4, 0, 0, 8, 8),
                                   Object(ObjectShape::Ellipse, 5, 0, 0, 8, 4),
                                   Object(ObjectShape::Rectangle, 6, 0, 0, 8, 8, "pickup")});
    things.name = "things";
    const TileMap map = LevelMap({Ground(), high, decoration, shifted, things});

    // Must stand before CollectSolids, so that the messages it logs are caught.
    const SdlLogCapture log;
    const MapSolids solids = CollectSolids(map);
    EXPECT_EQ(solids.tiles.Columns(), 4);
    // Rows -1 to 2 make four, and map row r is grid row r + 1: the ledge is in grid row 0 and the
    // ground's solid row 2 in grid row 3.
    EXPECT_EQ(solids.tiles.Rows(), 4);
    EXPECT_EQ(solids.tiles.Origin().y, -16.0f);
    EXPECT_TRUE(solids.tiles.IsSolid(0, 0)) << "the ledge";
    EXPECT_TRUE(solids.tiles.IsSolid(2, 3)) << "the ground";

    ASSERT_EQ(solids.shapes.size(), 2u) << "the solid rectangle, then the half tile's shape";
    EXPECT_EQ(solids.shapes[0].object, 4);
    EXPECT_EQ(solids.shapes[1].object, 0);
    // The half tile is at cell (3, 1), so its shape starts at 3 * 16 = 48 across and 16 + 8 = 24
    // down.
    EXPECT_EQ(std::visit(Describe{}, solids.shapes[1].shape), "rect 48,24 16,8");

    const std::vector<std::string> expected{
        "tile layer 7 (\"shifted\") left out of collision: its offset differs from the first "
        "solid tile layer's",
        "object 5 left out of collision: an ellipse that is not a circle"};
    EXPECT_EQ(solids.refused, expected);
    // One message for each refusal and in the same order, with the map's name put before the text.
    ASSERT_EQ(log.Messages().size(), 2u);
    EXPECT_EQ(log.Messages()[1], std::string("Map level.tmj: ") + expected[1]);
}

TEST(MapSolidsTest, AFlippedTileWithShapesIsSolidInItsWholeCell)
{
    // The flip is a bit kept in the same number as the tile's 3. Unflipped, this tile would give a
    // shape and no whole cell; flipped, it fills its cell and its shape is not used.
    const TileMap map = LevelMap({TileLayer(1, 1, {3 | TileCell::kFlipVertical})});
    const MapSolids solids = CollectSolids(map);
    ASSERT_EQ(solids.tiles.Columns(), 1);
    EXPECT_TRUE(solids.tiles.IsSolid(0, 0));
    EXPECT_TRUE(solids.shapes.empty());
}
