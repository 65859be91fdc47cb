// PhaseHistory: a ring of the last frames' phases.
#include "debug/PhaseHistory.h"

#include <algorithm>

namespace pinewhistle {

void PhaseHistory::Add(const FramePhases& phases)
{
    // Once the ring is full, next is the oldest frame's slot.
    frames[next] = phases;
    next = (next + 1) % kFrames;
    size = std::min(size + 1, kFrames);
}

const FramePhases& PhaseHistory::At(std::size_t index) const
{
    // Adding kFrames first keeps the unsigned subtraction from wrapping: with next 10, a size of
    // 300 gives 10 and a size of 10 gives 0.
    const std::size_t oldest = (next + kFrames - size) % kFrames;
    return frames[(oldest + index) % kFrames];
}

double PhaseHistory::LongestTotal() const
{
    double longest = 0.0;
    for (std::size_t i = 0; i < size; ++i) {
        longest = std::max(longest, At(i).Total());
    }
    return longest;
}

} // namespace pinewhistle
