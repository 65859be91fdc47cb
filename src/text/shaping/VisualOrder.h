// The reordering of one line from the order it is read in to the order it is drawn in, by the
// bidirectional algorithm's rule for lines: from the highest embedding level down to the lowest
// odd one, every run of items at that level or above is reversed. Pure arithmetic on levels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pinewhistle {

class VisualOrder {
public:
    // Replaces order with the indices 0 .. levels.size() - 1 in the order they are drawn, left
    // to right. The caller's vector is reused.
    static void Of(std::span<const std::uint8_t> levels, std::vector<std::size_t>& order);
};

} // namespace pinewhistle
