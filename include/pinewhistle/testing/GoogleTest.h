/// @file
/// The kit's checks as GoogleTest assertion results:
/// `EXPECT_TRUE(pinewhistle::MatchesGolden(game, "goldens/title.png", {.channel = 2}))`,
/// `ASSERT_TRUE(pinewhistle::StepUntil(game, predicate, 120))`.
/// Header only: the kit itself does not link GoogleTest.
#pragma once

#include "pinewhistle/testing/GoldenFrame.h"
#include "pinewhistle/testing/HeadlessGame.h"

#include <gtest/gtest.h>

#include <functional>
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

/// HeadlessGame::StepUntil as an assertion: success once predicate holds within limit frames
/// of frameMs; otherwise a failure saying whether the limit ran out (and over which frames) or
/// the game quit first. `ASSERT_TRUE(pinewhistle::StepUntil(game, [] { return ...; }, 120))`.
inline ::testing::AssertionResult StepUntil(HeadlessGame& game,
                                            const std::function<bool()>& predicate, int limit,
                                            Uint32 frameMs = HeadlessGame::kFrameMs)
{
    if (!predicate) {
        return ::testing::AssertionFailure() << "no predicate to step until: it is empty";
    }
    const int first = game.FrameNumber();
    const bool cameTrue = game.StepUntil(predicate, limit, frameMs);
    const int ran = game.FrameNumber() - first;
    if (cameTrue) {
        return ::testing::AssertionSuccess() << "true after " << ran << " frames";
    }
    if (!game.IsRunning()) {
        return ::testing::AssertionFailure()
               << "not true when the game quit in frame " << game.FrameNumber() - 1 << ", after "
               << ran << " of " << limit << " frames";
    }
    if (ran == 0) {
        return ::testing::AssertionFailure()
               << "not true at frame " << first << ", and a limit of " << limit << " runs no frame";
    }
    return ::testing::AssertionFailure()
           << "not true within " << limit << " frames of " << frameMs << " ms (frames " << first
           << " to " << game.FrameNumber() - 1 << ")";
}

} // namespace pinewhistle
