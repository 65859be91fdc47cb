/// @class pinewhistle::GoldenFrame
/// Compares a frame with a golden PNG kept beside a test. On a mismatch it writes the actual
/// frame and a difference picture to the test's output folder and names them; with the
/// environment variable PINEWHISTLE_UPDATE_GOLDENS set to 1 it writes the frame as the new
/// golden instead.
///
/// The output folder is PINEWHISTLE_TEST_OUTPUT when set, otherwise the working directory. For
/// a golden `title.png` the pictures are `title.actual.png` and `title.diff.png`; the difference
/// picture shows the golden dimmed to grey with every pixel past the tolerance in red.
#pragma once

#include "pinewhistle/testing/FrameImage.h"

#include <cstddef>
#include <string>

namespace pinewhistle {

/// How far a frame may stray from its golden and still match.
struct FrameTolerance {
    /// The largest difference allowed in any one channel of a pixel, 0..255.
    int channel = 0;
    /// The share of pixels, 0..1, allowed to differ by more than channel.
    double share = 0.0;
};

/// What a comparison found.
struct FrameComparison {
    /// The frame is within the tolerance (or was written as the new golden).
    bool matches = false;
    /// One line: what differed and where the pictures are, or what was written.
    std::string message;
    /// Pixels past the channel tolerance.
    std::size_t differingPixels = 0;
    /// The largest difference of any channel of any pixel.
    int largestDifference = 0;
    /// The actual frame written on a mismatch; empty when nothing was written.
    std::string actualPath;
    /// The difference picture written on a mismatch of pictures of the same size.
    std::string differencePath;
};

class GoldenFrame {
public:
    /// The variable that writes new goldens when set to 1.
    static constexpr const char* kUpdateVariable = "PINEWHISTLE_UPDATE_GOLDENS";
    /// The variable naming the folder the mismatch pictures go to.
    static constexpr const char* kOutputVariable = "PINEWHISTLE_TEST_OUTPUT";

    /// Compares actual with the golden PNG at goldenPath within tolerance. A missing or
    /// unreadable golden, or one of another size, is a mismatch (unless goldens are written).
    static FrameComparison Compare(const FrameImage& actual, const std::string& goldenPath,
                                   FrameTolerance tolerance = {});
    /// The same comparison of two pictures in memory, writing nothing.
    static FrameComparison Compare(const FrameImage& actual, const FrameImage& golden,
                                   FrameTolerance tolerance = {});
    /// The difference picture of two pictures of the same size.
    static FrameImage Difference(const FrameImage& actual, const FrameImage& golden,
                                 int channelTolerance);
};

} // namespace pinewhistle
