// Rectangles blended by their alpha and the shapes drawn through SDL_RenderGeometry, on the
// dummy driver's software renderer: which pixels each covers, and what is refused.
#include "graphics/shapes/ShapeMesh.h"
#include "pinewhistle/graphics/Renderer.h"

#include "DummyRendererTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

using namespace pinewhistle;

using ShapesTest = DummyRendererTest;

namespace {

// Opaque, so a covered pixel is exactly this colour however often it is drawn over.
constexpr SDL_Color kRed{255, 0, 0, 255};

} // namespace

TEST_F(ShapesTest, RectanglesBlendByTheirAlpha)
{
    renderer.DrawRect(0, 0, 50, 50, {255, 255, 255, 255});
    // On white, green and blue become 255 * (1 - 128 / 255) = 127, while red stays at 255 from
    // both colours.
    renderer.DrawRect(10, 10, 20, 20, {255, 0, 0, 128});
    const Rgba blended = PixelAt(15, 15);
    EXPECT_EQ(blended.r, 255);
    EXPECT_NEAR(blended.g, 127, 1);
    EXPECT_NEAR(blended.b, 127, 1);
    renderer.DrawRect(10, 10, 20, 20, {0, 0, 255, 0});
    EXPECT_EQ(PixelAt(15, 15), blended) << "alpha 0 leaves the pixels";
    renderer.DrawRect(10, 10, 20, 20, {1, 2, 3, 255});
    EXPECT_EQ(PixelAt(15, 15), (Rgba{1, 2, 3, 255})) << "opaque rectangles replace";
}

TEST_F(ShapesTest, RectangleOutlinesCoverTheirBorderOnce)
{
    struct Case {
        const char* what;
        int thickness;
        int lit;
    };
    // The border is the rectangle less its inside: 3 thick leaves 34 by 24 of 40 by 30, so 1200 -
    // 816 = 384 pixels. At 1 thick the sides count 28, not 30, as the corners belong to the top
    // and bottom rows.
    const Case cases[] = {
        {"one pixel", 1, 2 * 40 + 2 * 28},
        {"three pixels", 3, 40 * 30 - 34 * 24},
        {"thicker than half: filled", 20, 40 * 30},
        {"zero: nothing", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer.Clear();
        // Half transparent, so overlapping strips show: red is 128 where blended once and would be
        // about 192 where blended twice. The corner (10, 10) is where two sides meet, and (10, 25)
        // lies on the left side alone.
        renderer.DrawRectOutline(10, 10, 40, 30, {255, 0, 0, 128}, c.thickness);
        EXPECT_EQ(LitPixelsIn(0, 0, 60, 50), c.lit);
        if (c.lit > 0) {
            EXPECT_NEAR(PixelAt(10, 10).r, 128, 1) << "no pixel blended twice";
            EXPECT_NEAR(PixelAt(10, 25).r, 128, 1);
        }
    }
}

// Sides and thicknesses whose sums lie past the largest int still cover what lies on the target.
TEST_F(ShapesTest, RectangleOutlinesPastTheLargestIntCoverWhatIsOnTheTarget)
{
    struct Case {
        const char* what;
        int x, y, thickness;
        int lit;
    };
    // With sides of INT_MAX, a far edge worked out as x + width in int would overflow. In the
    // second case the right and bottom edges are far off the target, leaving a row of kWidth - 100
    // and a column of kHeight - 100 that share one corner pixel, hence the 101.
    const Case cases[] = {
        {"thicker than the target: filled", 0, 0, 1 << 30, kWidth * kHeight},
        {"its top and left edges on the target", 100, 100, 1, (kWidth - 100) + (kHeight - 101)},
        {"a far corner past the largest int", 100, 100, 1 << 29, (kWidth - 100) * (kHeight - 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer.Clear();
        renderer.DrawRectOutline(c.x, c.y, INT_MAX, INT_MAX, kRed, c.thickness);
        EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), c.lit);
    }
}

namespace {

// What a shape covers, against its area: pixels whose centre lies inside, give or take half a
// pixel along the outline (SDL's software rasteriser rounds its edges outward).
struct Coverage {
    const char* what;
    std::function<void(Renderer&)> draw;
    double area;
    // Sets the tolerance, so an outline counts its inner edge too: 2 pi * (40 + 35) for the ring.
    // Ellipses use the mean of their radii, 60 for 90 by 30, which is a little short of the true
    // length and so slightly stricter.
    double perimeter;
    // One pixel that must be lit and one that must not, to catch a shape of the right area in the
    // wrong place. For outlines the outside point is the hollow centre.
    SDL_Point inside;
    SDL_Point outside;
};

std::vector<Coverage> CoverageCases()
{
    constexpr double pi = std::numbers::pi;
    return {
        {"a circle",
         [](Renderer& r) {
             r.DrawCircle({100, 100}, 40, kRed);
         },
         pi * 40 * 40,
         2 * pi * 40,
         {100, 100},
         {100, 145}},
        {"a circle's outline",
         [](Renderer& r) {
             r.DrawCircleOutline({100, 100}, 40, kRed, 5);
         },
         pi * (40 * 40 - 35 * 35),
         2 * pi * 75,
         {100, 62},
         {100, 100}},
        {"an ellipse",
         [](Renderer& r) {
             r.DrawEllipse({150, 100}, 90, 30, kRed);
         },
         pi * 90 * 30,
         2 * pi * 60,
         {230, 100},
         {150, 135}},
        {"an ellipse's outline",
         [](Renderer& r) {
             r.DrawEllipseOutline({150, 100}, 90, 30, kRed, 4);
         },
         pi * (90 * 30 - 86 * 26),
         2 * pi * 116,
         {150, 72},
         {150, 100}},
        {"a triangle",
         [](Renderer& r) {
             r.DrawTriangle({10, 10}, {110, 10}, {10, 90}, kRed);
         },
         100 * 80 / 2.0,
         308,
         {30, 30},
         {100, 80}},
        {"a triangle turning the other way",
         [](Renderer& r) {
             // The same corners in the opposite order: the direction of winding must not decide
             // whether a triangle is drawn.
             r.DrawTriangle({10, 10}, {10, 90}, {110, 10}, kRed);
         },
         100 * 80 / 2.0,
         308,
         {30, 30},
         {100, 80}},
        {"a line 6 wide",
         [](Renderer& r) {
             r.DrawLine({20, 50}, {220, 50}, 6, kRed);
         },
         200 * 6,
         412,
         {120, 48},
         {120, 55}},
        {"a diagonal line 8 wide",
         [](Renderer& r) {
             // 160 across and 120 down is a length of 200. The point (100, 92) is 12 below the
             // middle of the line, which is 12 * 0.8 = 9.6 away at right angles, past the half
             // width of 4.
             r.DrawLine({20, 20}, {180, 140}, 8, kRed);
         },
         200 * 8,
         416,
         {100, 80},
         {100, 92}},
        {"a square polygon",
         [](Renderer& r) {
             const SDL_FPoint square[] = {{20, 20}, {80, 20}, {80, 60}, {20, 60}};
             EXPECT_TRUE(r.DrawPolygon(square, kRed));
         },
         60 * 40,
         200,
         {50, 40},
         {85, 40}},
        {"a hexagon",
         [](Renderer& r) {
             // A regular hexagon of side 50 around (50, 50), with 43.3 = 50 * sqrt(3) / 2 above
             // and below the centre.
             const SDL_FPoint hexagon[] = {{100, 50}, {75, 93.3f}, {25, 93.3f},
                                           {0, 50},   {25, 6.7f},  {75, 6.7f}};
             EXPECT_TRUE(r.DrawPolygon(hexagon, kRed));
         },
         1.5 * std::sqrt(3.0) * 50 * 50,
         300,
         {50, 50},
         {2, 10}},
    };
}

} // namespace

TEST_F(ShapesTest, ShapesCoverTheirAreaAndNothingElse)
{
    for (const Coverage& c : CoverageCases()) {
        SCOPED_TRACE(c.what);
        renderer.Clear();
        c.draw(renderer);
        // Half a pixel along the outline: for the circle of radius 40 that is about 126 either way
        // on an area of about 5027.
        EXPECT_NEAR(LitPixelsIn(0, 0, kWidth, kHeight), c.area, c.perimeter / 2);
        EXPECT_EQ(PixelAt(c.inside.x, c.inside.y), (Rgba{255, 0, 0, 255}));
        EXPECT_EQ(PixelAt(c.outside.x, c.outside.y), kOpaqueBlack);
    }
}

TEST_F(ShapesTest, TranslucentShapesBlendAndDegenerateOnesDrawNothing)
{
    renderer.DrawRect(0, 0, kWidth, kHeight, {255, 255, 255, 255});
    renderer.DrawCircle({50, 50}, 20, {0, 0, 255, 64});
    const Rgba blended = PixelAt(50, 50);
    // Blue at alpha 64 over white leaves red at 255 * (1 - 64 / 255) = 191.
    EXPECT_NEAR(blended.r, 191, 1);
    EXPECT_EQ(blended.b, 255);

    // The window is white up to here, and the count of lit pixels below needs it black.
    renderer.Clear();
    renderer.DrawCircle({50, 50}, 0, kRed);
    renderer.DrawCircle({50, 50}, -5, kRed);
    renderer.DrawEllipse({50, 50}, 10, 0, kRed);
    renderer.DrawLine({50, 50}, {50, 50}, 5, kRed);
    renderer.DrawLine({10, 50}, {90, 50}, 0, kRed);
    // Three corners on one line enclose no area.
    renderer.DrawTriangle({10, 10}, {50, 50}, {90, 90}, kRed);
    EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), 0);
}

TEST_F(ShapesTest, PolygonsThatAreNotConvexAreRefused)
{
    struct Case {
        const char* what;
        std::vector<SDL_FPoint> points;
    };
    // The star turns the same way at each of its corners, so comparing the signs of the turns is
    // not enough to refuse it: the turns add up to two full circles, where a convex outline makes
    // one. The bow tie and the arrow do turn both ways.
    const std::vector<Case> cases = {
        {"no points", {}},
        {"two points", {{0, 0}, {50, 50}}},
        {"points on one line", {{0, 0}, {20, 20}, {40, 40}, {60, 60}}},
        {"an arrow (a dent)", {{10, 10}, {90, 50}, {10, 90}, {40, 50}}},
        {"a bow tie (crossing)", {{10, 10}, {90, 90}, {90, 10}, {10, 90}}},
        {"a five-pointed star (winds twice)", {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}}},
        {"a point at infinity", {{0, 0}, {INFINITY, 0}, {0, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer.Clear();
        // A refusal must come before anything is drawn, so the target is checked as well as the
        // result.
        EXPECT_FALSE(renderer.DrawPolygon(c.points, kRed));
        EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), 0);
    }
}

// Shapes with corners no number or millions of pixels away draw nothing, and nothing breaks.
TEST_F(ShapesTest, ShapesOfNoNumberOrMillionsOfPixelsDrawNothing)
{
    struct Case {
        const char* what;
        std::function<void(Renderer&)> draw;
    };
    // The last triangle lies partly on the target, yet it is dropped whole rather than clipped.
    // NaN answers false to every comparison, so a check written as "too large" would let it
    // through.
    const Case cases[] = {
        {"a circle of radius 1e30",
         [](Renderer& r) {
             r.DrawCircle({200, 100}, 1e30f, kRed);
         }},
        {"a circle at infinity",
         [](Renderer& r) {
             r.DrawCircle({INFINITY, 100}, 10, kRed);
         }},
        {"a line of width NaN",
         [](Renderer& r) {
             r.DrawLine({0, 0}, {100, 100}, NAN, kRed);
         }},
        {"a line to NaN",
         [](Renderer& r) {
             r.DrawLine({0, 0}, {NAN, 100}, 4, kRed);
         }},
        {"an ellipse outline of radius 1e9",
         [](Renderer& r) {
             r.DrawEllipseOutline({200, 100}, 1e9f, 1e9f, kRed, 5e8f);
         }},
        {"a triangle with a corner at 1e8",
         [](Renderer& r) {
             r.DrawTriangle({0, 0}, {1e8f, 0}, {0, 100}, kRed);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer.Clear();
        c.draw(renderer);
        EXPECT_EQ(LitPixelsIn(0, 0, kWidth, kHeight), 0);
    }
}

// The corners of a dense regular polygon, rounded to floats, turn both ways by less than their
// rounding: still convex.
TEST_F(ShapesTest, DenseRegularPolygonsAreConvex)
{
    struct Case {
        float radius;
        int corners;
    };
    // At radius 10 the 5000 corners are about 0.0126 apart and each bends from the last edge by
    // about 0.000016, which is also the spacing of floats near 200. The larger polygons bend by
    // less than that spacing, so a strict test of signs would call them dented.
    const Case cases[] = {{10.0f, 5000}, {90.0f, 20000}, {1000.0f, 100000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.corners) + " corners at radius " + std::to_string(c.radius));
        std::vector<SDL_FPoint> points;
        for (int i = 0; i < c.corners; ++i) {
            // Worked out in double and rounded once, so the only error in a corner is that of the
            // float it is stored in.
            const double angle = 2.0 * std::numbers::pi * i / c.corners;
            points.push_back({static_cast<float>(200.0 + c.radius * std::cos(angle)),
                              static_cast<float>(100.0 + c.radius * std::sin(angle))});
        }
        renderer.Clear();
        EXPECT_TRUE(renderer.DrawPolygon(points, kRed));
        EXPECT_EQ(PixelAt(200, 100).r, 255);
    }
}

TEST(ShapeMesh, CurvesGetMoreSegmentsAsTheyGrow)
{
    // The count is held between 8 and 1024, so a tiny curve still has a shape and a huge one
    // cannot ask for an unbounded mesh.
    EXPECT_EQ(ShapeMesh::SegmentsFor(0.1f, 0.1f), 8);
    EXPECT_LT(ShapeMesh::SegmentsFor(10, 10), ShapeMesh::SegmentsFor(100, 100));
    EXPECT_EQ(ShapeMesh::SegmentsFor(1e9f, 1e9f), 1024);
    // No chord of a circle of radius 100 strays more than a quarter pixel.
    const int segments = ShapeMesh::SegmentsFor(100, 100);
    // The middle of a chord over an angle of 2 pi / n lies r * (1 - cos(pi / n)) inside the
    // circle. At radius 100 a quarter pixel needs at least 45 segments.
    const double stray = 100 * (1 - std::cos(std::numbers::pi / segments));
    EXPECT_LE(stray, 0.25);
}
