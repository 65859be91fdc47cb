// CaretMap: a line is found by its first code point, a caret by the cluster holding its code
// point; a hit test tries every caret of its line.
#include "text/CaretMap.h"

#include <algorithm>
#include <cstdlib>

namespace pinewhistle {

std::size_t CaretMap::LineOf(const BlockLayout& block, std::size_t index)
{
    const auto after = std::upper_bound(block.lines.begin(), block.lines.end(), index,
                                        [](std::size_t value, const BlockLayout::LineBox& line) {
                                            return value < line.firstCodePoint;
                                        });
    // Without this case the unsigned subtraction would wrap when no line starts at or before
    // index.
    return after == block.lines.begin() ? 0
                                        : static_cast<std::size_t>(after - block.lines.begin()) - 1;
}

std::int64_t CaretMap::EdgeOf(const BlockLayout::Cluster& cluster, std::size_t offset)
{
    // Multiplying before dividing keeps the last edge exact: width 10 over 3 code points gives 0,
    // 3, 6, 10. The count must not be zero.
    const std::int64_t along = cluster.width * static_cast<std::int64_t>(offset) /
                               static_cast<std::int64_t>(cluster.count);
    return cluster.rightToLeft ? cluster.x + cluster.width - along : cluster.x + along;
}

TextCaret CaretMap::CaretOf(const BlockLayout& block, std::size_t index)
{
    if (block.lines.empty()) {
        return {0, 0, block.lineHeight, false};
    }
    const std::size_t lineIndex = LineOf(block, index);
    const BlockLayout::LineBox& line = block.lines[lineIndex];
    TextCaret caret{0, static_cast<int>(line.top), block.lineHeight, line.rightToLeft};
    const BlockLayout::Cluster* before = nullptr;
    for (const BlockLayout::Cluster& cluster : block.clusters) {
        if (cluster.line != lineIndex) {
            continue;
        }
        if (index >= cluster.codePoint && index < cluster.codePoint + cluster.count) {
            caret.x = static_cast<int>(EdgeOf(cluster, index - cluster.codePoint));
            caret.rightToLeft = cluster.rightToLeft;
            return caret;
        }
        // The test for index > 0 keeps index - 1 from wrapping. The scan goes on after a match,
        // because a later cluster may hold index itself and takes precedence.
        if (index > 0 && index - 1 >= cluster.codePoint &&
            index - 1 < cluster.codePoint + cluster.count) {
            before = &cluster;
        }
    }
    if (before != nullptr) {
        // An offset equal to count is the trailing edge, which is the left side of a right-to-left
        // cluster.
        caret.x = static_cast<int>(EdgeOf(*before, before->count));
        caret.rightToLeft = before->rightToLeft;
    } else {
        caret.x = static_cast<int>(line.rightToLeft ? line.left + line.width : line.left);
    }
    return caret;
}

std::size_t CaretMap::IndexAt(const BlockLayout& block, std::int64_t x, std::int64_t y)
{
    if (block.lines.empty() || block.lineHeight <= 0) {
        return 0;
    }
    const std::int64_t lastLine = static_cast<std::int64_t>(block.lines.size()) - 1;
    const auto lineIndex =
        static_cast<std::size_t>(std::clamp<std::int64_t>(y / block.lineHeight, 0, lastLine));
    // Stays the answer when the line has no clusters.
    std::size_t best = block.lines[lineIndex].firstCodePoint;
    std::int64_t bestDistance = INT64_MAX;
    for (const BlockLayout::Cluster& cluster : block.clusters) {
        if (cluster.line != lineIndex) {
            continue;
        }
        // Runs through count itself, so the caret after the line's last drawn code point can be
        // hit.
        for (std::size_t offset = 0; offset <= cluster.count; ++offset) {
            const std::int64_t distance = std::llabs(EdgeOf(cluster, offset) - x);
            // On a tie the edge met first wins.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = cluster.codePoint + offset;
            }
        }
    }
    return best;
}

} // namespace pinewhistle
