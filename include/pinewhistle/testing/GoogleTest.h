/// @file
/// The kit's checks as GoogleTest assertion results:
/// `EXPECT_TRUE(pinewhistle::MatchesGolden(game, "goldens/title.png", {.channel = 2}))`.
/// Header only: the kit itself does not link GoogleTest.
#pragma once

#include "pinewhistle/testing/GoldenFrame.h"
#include "pinewhistle/testing/HeadlessGame.h"

#include <gtest/gtest.h>

#include <string>

namespace pinewhistle {

/// Success when the frame matches the golden within tolerance; otherwise a failure whose
/// message says what differed and names the pictures written.
inline ::testing::AssertionResult
MatchesGolden(const FrameImage& frame, const std::string& goldenPath, FrameTolerance tolerance = {})
{
    const FrameComparison result = GoldenFrame::Compare(frame, goldenPath, tolerance);
    if (result.matches) {
        return ::testing::AssertionSuccess() << result.message;
    }
    return ::testing::AssertionFailure() << result.message;
}

/// The same for the game's last presented frame; a frame SDL cannot read is a failure.
inline ::testing::AssertionResult MatchesGolden(const HeadlessGame& game,
                                                const std::string& goldenPath,
                                                FrameTolerance tolerance = {})
{
    FrameImage frame;
    std::string problem;
    if (!game.ReadFrame(frame, problem)) {
        return ::testing::AssertionFailure() << problem;
    }
    return MatchesGolden(frame, goldenPath, tolerance);
}

} // namespace pinewhistle
