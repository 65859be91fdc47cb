// PhaseHistory: the last frames kept oldest first, the oldest forgotten once the ring is full.
#include "debug/PhaseHistory.h"

#include <gtest/gtest.h>

using namespace pinewhistle;

namespace {

FramePhases Frame(double update)
{
    FramePhases phases;
    phases.update = update;
    return phases;
}

} // namespace

TEST(PhaseHistory, KeepsTheLastFramesOldestFirst)
{
    PhaseHistory history;
    EXPECT_EQ(history.Size(), 0u);
    EXPECT_EQ(history.LongestTotal(), 0.0);
    const std::size_t added = PhaseHistory::kFrames + 5;
    for (std::size_t i = 0; i < added; ++i) {
        history.Add(Frame(static_cast<double>(i)));
    }
    ASSERT_EQ(history.Size(), PhaseHistory::kFrames);
    EXPECT_EQ(history.At(0).update, 5.0);
    EXPECT_EQ(history.At(PhaseHistory::kFrames - 1).update, static_cast<double>(added - 1));
    EXPECT_EQ(history.LongestTotal(), static_cast<double>(added - 1));
}
