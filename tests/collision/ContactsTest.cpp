// Overlap and contact between the shapes, against values worked out by hand: the normal from A
// to B and the depth, touching that is not overlapping, and values refused.
#include "pinewhistle/collision/Contacts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace pinewhistle;

namespace {

// Checks contact finding, overlap, containment and bounds for rectangles, circles, segments and a
// convex polygon. Most of it is driven by tables: each row names a case and gives its expected
// answer, and SCOPED_TRACE puts that name into a failure. Overlaps is run on the same rows as
// FindContact, so the two must agree on what counts as touching and on which values are refused.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
// About 0.7071, each component of a unit vector at 45 degrees.
const float kHalfRoot2 = std::sqrt(0.5f);

// A right triangle whose slope is the line x + y = 10. A point is on its inner side when its
// coordinates add up to less than 10.
ConvexPolygon Triangle()
{
    const SDL_FPoint corners[] = {{0, 0}, {10, 0}, {0, 10}};
    return *ConvexPolygon::Make(corners);
}

// An empty contact stands for shapes apart, shapes that only touch and values that are refused
// alike.
struct Case {
    const char* name;
    Shape a;
    Shape b;
    std::optional<Contact> contact;
};

// The normal follows the shortest way to part the shapes. In the first row that is 10 - 8 = 2
// across against 6 down, so (1, 0) and 2. The circle at (12, 12) is 2.83 from the corner, leaving
// 3 - 2.83 = 0.17. The square's corner at (4, 4) is 2 / 1.414 = 1.414 inside the slope. The
// crossing segment clears the other by moving 2 down or 3 up, so down wins. Circles about one
// centre have no direction of their own and get (0, 1), with both radii as the depth.
const Case kCases[] = {
    {"rectangles overlapping by 2 across", SDL_FRect{0, 0, 10, 10}, SDL_FRect{8, 2, 10, 4},
     Contact{{1, 0}, 2}},
    {"rectangles overlapping by 3 from below", SDL_FRect{0, 0, 10, 10}, SDL_FRect{2, -5, 4, 8},
     Contact{{0, -1}, 3}},
    {"rectangles side by side touch", SDL_FRect{0, 0, 10, 10}, SDL_FRect{10, 0, 5, 5},
     std::nullopt},
    {"rectangles corner to corner touch", SDL_FRect{0, 0, 10, 10}, SDL_FRect{10, 10, 5, 5},
     std::nullopt},
    {"rectangles apart", SDL_FRect{0, 0, 10, 10}, SDL_FRect{20, 0, 5, 5}, std::nullopt},
    {"circles overlapping by 2", Circle{{0, 0}, 5}, Circle{{8, 0}, 5}, Contact{{1, 0}, 2}},
    {"circles touching", Circle{{0, 0}, 5}, Circle{{10, 0}, 5}, std::nullopt},
    {"circles about one centre part downward", Circle{{0, 0}, 2}, Circle{{0, 0}, 3},
     Contact{{0, 1}, 5}},
    {"a circle into a rectangle's side", SDL_FRect{0, 0, 10, 10}, Circle{{12, 5}, 3},
     Contact{{1, 0}, 1}},
    {"a circle over a rectangle's corner", SDL_FRect{0, 0, 10, 10}, Circle{{12, 12}, 3},
     Contact{{kHalfRoot2, kHalfRoot2}, 3.0f - 2.0f * std::sqrt(2.0f)}},
    {"a circle beyond a rectangle's corner", SDL_FRect{0, 0, 10, 10}, Circle{{13, 13}, 3},
     std::nullopt},
    {"a square into a triangle's slope", Triangle(), SDL_FRect{4, 4, 4, 4},
     Contact{{kHalfRoot2, kHalfRoot2}, std::sqrt(2.0f)}},
    {"a square beside a triangle's slope", Triangle(), SDL_FRect{5, 5, 4, 4}, std::nullopt},
    {"crossing segments", Segment{{0, 0}, {10, 0}}, Segment{{5, -2}, {5, 3}}, Contact{{0, 1}, 2}},
    {"a segment ending on another", Segment{{0, 0}, {10, 0}}, Segment{{5, 0}, {5, 3}},
     std::nullopt},
    {"a segment passing another's end", Segment{{0, 0}, {10, 0}}, Segment{{12, -1}, {12, 1}},
     std::nullopt},
    {"segments on one line", Segment{{0, 0}, {10, 0}}, Segment{{5, 0}, {15, 0}}, std::nullopt},
    {"a segment across a rectangle", SDL_FRect{0, 0, 10, 10}, Segment{{-5, 3}, {15, 3}},
     Contact{{0, -1}, 3}},
    {"a segment along a rectangle's side", SDL_FRect{0, 0, 10, 10}, Segment{{-5, 0}, {15, 0}},
     std::nullopt},
    {"a rectangle that is no number", SDL_FRect{kNaN, 0, 10, 10}, SDL_FRect{0, 0, 10, 10},
     std::nullopt},
    {"an infinite circle", Circle{{0, 0}, std::numeric_limits<float>::infinity()},
     SDL_FRect{0, 0, 10, 10}, std::nullopt},
    {"a negative radius", Circle{{5, 5}, -1}, SDL_FRect{0, 0, 10, 10}, std::nullopt},
    {"a rectangle of negative size", SDL_FRect{10, 10, -5, -5}, SDL_FRect{0, 0, 10, 10},
     std::nullopt},
};

} // namespace

TEST(Contacts, NormalAndDepth)
{
    for (const Case& row : kCases) {
        SCOPED_TRACE(row.name);
        const std::optional<Contact> found = FindContact(row.a, row.b);
        // Must stop the test on a mismatch: the checks below read both contacts after testing only
        // one.
        ASSERT_EQ(found.has_value(), row.contact.has_value());
        EXPECT_EQ(Overlaps(row.a, row.b), row.contact.has_value());
        if (found) {
            EXPECT_NEAR(found->normal.x, row.contact->normal.x, 1e-6);
            EXPECT_NEAR(found->normal.y, row.contact->normal.y, 1e-6);
            EXPECT_NEAR(found->depth, row.contact->depth, 1e-5);
        }
    }
}

// The normal points from the first shape to the second, so swapping them turns it round while the
// depth stays the same: (1, 0) becomes (-1, 0), both 1 deep.
TEST(Contacts, SwappedShapesTurnTheNormal)
{
    const std::optional<Contact> ab = FindContact(SDL_FRect{0, 0, 10, 10}, Circle{{12, 5}, 3});
    const std::optional<Contact> ba = FindContact(Circle{{12, 5}, 3}, SDL_FRect{0, 0, 10, 10});
    ASSERT_TRUE(ab && ba);
    EXPECT_FLOAT_EQ(ab->normal.x, -ba->normal.x);
    EXPECT_FLOAT_EQ(ab->depth, ba->depth);
}

// Points on the outline are outside, on every kind of shape tried here.
TEST(Contacts, ContainsIsStrictlyInside)
{
    struct Row {
        const char* name;
        Shape shape;
        SDL_FPoint point;
        bool inside;
    };
    // A segment has no inside, so even its middle point is not contained. The point (5, 5) adds up
    // to 10 and lies exactly on the triangle's slope.
    const Row rows[] = {
        {"inside a rectangle", SDL_FRect{0, 0, 10, 10}, {5, 5}, true},
        {"on a rectangle's side", SDL_FRect{0, 0, 10, 10}, {10, 5}, false},
        {"inside a circle", Circle{{0, 0}, 1}, {0.5f, 0}, true},
        {"at a circle's centre", Circle{{0, 0}, 1}, {0, 0}, true},
        {"on a circle", Circle{{0, 0}, 1}, {1, 0}, false},
        {"inside a triangle", Triangle(), {1, 1}, true},
        {"on a triangle's slope", Triangle(), {5, 5}, false},
        {"on a segment", Segment{{0, 0}, {10, 0}}, {5, 0}, false},
        {"a point that is no number", SDL_FRect{0, 0, 10, 10}, {kNaN, 5}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Contains(row.shape, row.point), row.inside);
    }
}

// The values are small whole numbers, which floats hold exactly, so they are compared without a
// tolerance.
TEST(Contacts, BoundsOfEachShape)
{
    // The corner is the centre less the radius, 5 - 2 = 3 and 6 - 2 = 4, and each side is twice
    // the radius.
    const SDL_FRect circle = BoundsOf(Circle{{5, 6}, 2});
    EXPECT_EQ(circle.x, 3);
    EXPECT_EQ(circle.y, 4);
    EXPECT_EQ(circle.w, 4);
    EXPECT_EQ(circle.h, 4);
    // The ends are given with the larger x first, so the bounds must take the smaller of each
    // coordinate: x from -3 to 5 gives a width of 8, not a negative one.
    const SDL_FRect segment = BoundsOf(Segment{{5, 1}, {-3, 7}});
    EXPECT_EQ(segment.x, -3);
    EXPECT_EQ(segment.y, 1);
    EXPECT_EQ(segment.w, 8);
    EXPECT_EQ(segment.h, 6);
}
