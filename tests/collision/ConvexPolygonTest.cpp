// The checks that make a list of corners a convex polygon, and what they refuse.
#include "pinewhistle/collision/ConvexPolygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace pinewhistle;

namespace {

// Feeds lists of corners to ConvexPolygon::Make and checks whether a polygon comes back, one table
// row at a time under the row's name. A second test builds a box from a rectangle, reads it back
// through Bounds, and tries rectangles that must give no polygon.
struct Case {
    const char* name;
    std::vector<SDL_FPoint> corners;
    bool made;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Eight corners pass and nine fail, though the nine do form a convex outline, so it is their
// number that is refused. The star turns the same way at each corner but goes round twice:
// comparing the signs of the turns would not be enough to refuse it.
const Case kCases[] = {
    {"a triangle", {{0, 0}, {10, 0}, {0, 10}}, true},
    {"a square the other way round", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true},
    {"an octagon", {{2, 0}, {4, 0}, {6, 2}, {6, 4}, {4, 6}, {2, 6}, {0, 4}, {0, 2}}, true},
    {"two corners", {{0, 0}, {10, 0}}, false},
    {"nine corners",
     {{3, 0}, {5, 0}, {7, 1}, {8, 3}, {8, 5}, {7, 7}, {5, 8}, {3, 8}, {1, 7}},
     false},
    {"three in a row", {{0, 0}, {5, 0}, {10, 0}, {0, 10}}, false},
    {"all on one line", {{0, 0}, {5, 5}, {10, 10}}, false},
    {"two corners at one place", {{0, 0}, {0, 0}, {10, 0}, {0, 10}}, false},
    {"a dent", {{0, 0}, {10, 0}, {5, 2}, {10, 10}, {0, 10}}, false},
    {"a star whose turns all agree", {{0, 10}, {6, -8}, {-9.5f, 3}, {9.5f, 3}, {-6, -8}}, false},
    {"a corner that is no number", {{0, 0}, {kNaN, 0}, {0, 10}}, false},
    {"an infinite corner", {{0, 0}, {std::numeric_limits<float>::infinity(), 0}, {0, 10}}, false},
};

} // namespace

TEST(ConvexPolygon, MakeChecksTheCorners)
{
    for (const Case& row : kCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ConvexPolygon::Make(row.corners).has_value(), row.made);
    }
}

TEST(ConvexPolygon, FromRectAndBounds)
{
    const std::optional<ConvexPolygon> box = ConvexPolygon::FromRect({2, 3, 4, 5});
    ASSERT_TRUE(box);
    const SDL_FRect bounds = box->Bounds();
    EXPECT_EQ(bounds.x, 2);
    EXPECT_EQ(bounds.y, 3);
    EXPECT_EQ(bounds.w, 4);
    EXPECT_EQ(bounds.h, 5);
    EXPECT_FALSE(ConvexPolygon::FromRect({0, 0, 0, 5}));
    EXPECT_FALSE(ConvexPolygon::FromRect({0, 0, -1, 5}));
    // The width and height are valid here, so a check of the size alone would let this one
    // through.
    EXPECT_FALSE(ConvexPolygon::FromRect({kNaN, 0, 1, 5}));
}
