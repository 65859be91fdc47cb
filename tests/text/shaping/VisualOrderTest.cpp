// The line reordering rule on levels alone: nested runs, a line of one direction, the empty line.
#include "text/shaping/VisualOrder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pinewhistle;

// Runs VisualOrder::Of on hand-worked levels and compares the logical indexes it gives in drawing
// order. For levels 0 1 2 2 1 0, reversing the 2s gives 0 1 3 2 4 5, then reversing what is 1 or
// higher gives 0 4 2 3 1 5.
TEST(VisualOrder, ReversesEachRunFromTheHighestLevelDown)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> levels;
        std::vector<std::size_t> drawn;
    };
    const Case cases[] = {
        {"empty line", {}, {}},
        {"left to right only", {0, 0, 0}, {0, 1, 2}},
        {"right to left only", {1, 1, 1}, {2, 1, 0}},
        {"right to left inside left to right", {0, 1, 1, 0}, {0, 2, 1, 3}},
        {"numbers inside right to left", {1, 2, 2, 1}, {3, 1, 2, 0}},
        {"two levels of embedding", {0, 1, 2, 2, 1, 0}, {0, 4, 2, 3, 1, 5}},
        {"even levels only", {2, 2, 0}, {0, 1, 2}},
    };
    std::vector<std::size_t> order;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same vector serves each row, so Of has to replace what the row before left in it.
        VisualOrder::Of(c.levels, order);
        EXPECT_EQ(order, c.drawn);
    }
}
