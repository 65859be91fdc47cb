// PhaseHistory: the phases of the last frames, oldest first, for the inspector's graph; a ring
// of fixed size, so that keeping it costs one copy a frame and no allocation.
#pragma once

#include "pinewhistle/timing/FramePhases.h"

#include <array>
#include <cstddef>

namespace pinewhistle {

class PhaseHistory {
public:
    // About five seconds at 60 frames a second.
    static constexpr std::size_t kFrames = 300;

    // Keeps phases as the newest frame, forgetting the oldest once kFrames are kept.
    void Add(const FramePhases& phases);
    // Frames kept, up to kFrames.
    std::size_t Size() const { return size; }
    // The frame kept at age index, 0 the oldest, Size() - 1 the newest.
    const FramePhases& At(std::size_t index) const;
    // The longest total of the frames kept, 0 without any.
    double LongestTotal() const;

private:
    std::array<FramePhases, kFrames> frames{};
    std::size_t next = 0;
    std::size_t size = 0;
};

} // namespace pinewhistle
