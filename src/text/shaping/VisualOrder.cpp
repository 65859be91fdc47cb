// VisualOrder: the reversals done in place, one pass over the line per level.
#include "text/shaping/VisualOrder.h"

#include <algorithm>
#include <numeric>

namespace pinewhistle {

void VisualOrder::Of(std::span<const std::uint8_t> levels, std::vector<std::size_t>& order)
{
    order.resize(levels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (levels.empty()) {
        return;
    }
    const std::uint8_t highest = *std::max_element(levels.begin(), levels.end());
    std::uint8_t lowestOdd = highest;
    for (const std::uint8_t level : levels) {
        if (level % 2 == 1) {
            lowestOdd = std::min(lowestOdd, level);
        }
    }
    // A line with no odd level has no run to reverse.
    if (highest % 2 == 0 && lowestOdd == highest) {
        return;
    }
    for (int level = highest; level >= lowestOdd; --level) {
        std::size_t at = 0;
        while (at < order.size()) {
            if (levels[order[at]] < level) {
                ++at;
                continue;
            }
            std::size_t end = at;
            while (end < order.size() && levels[order[end]] >= level) {
                ++end;
            }
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(at),
                         order.begin() + static_cast<std::ptrdiff_t>(end));
            at = end;
        }
    }
}

} // namespace pinewhistle
