// GoldenFrame: pixel-by-pixel comparison within a tolerance, the pictures written on a mismatch,
// and new goldens on request.
#include "pinewhistle/testing/GoldenFrame.h"

#include "platform/Utf8Path.h"
#include "testing/PngCodec.h"

#include <SDL3/SDL_stdinc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace pinewhistle {

namespace {

// Decides whether a rendered frame matches a stored golden picture and leaves evidence when it
// does not. The overload taking a path loads the golden, checks its size, decodes it and hands
// over to the overload comparing two pictures in memory. A mismatch found on the way goes through
// WriteMismatch, which saves the frame and, when there is a golden of the same size, a difference
// picture, and adds their paths to the message. With the update variable set, the frame is written
// as the new golden instead.
constexpr std::size_t kChannels = 4;

bool UpdatingGoldens()
{
    // Only the exact value "1" switches updating on; "0", "true" or an empty value still compares.
    const char* update = std::getenv(GoldenFrame::kUpdateVariable);
    return update != nullptr && std::string(update) == "1";
}

std::filesystem::path OutputFolder()
{
    const char* output = std::getenv(GoldenFrame::kOutputVariable);
    // A variable set to nothing counts as unset, so the pictures go to the working directory.
    if (output != nullptr && *output != '\0') {
        return PathFromUtf8(output);
    }
    // A working directory that is gone writes beside nothing: the writes then say so.
    std::error_code ignored;
    return std::filesystem::current_path(ignored);
}

std::string Utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    // u8string yields char8_t, which does not convert to std::string; the bytes are copied one by
    // one, unchanged.
    return {text.begin(), text.end()};
}

int LargestChannelDifference(const Uint8* a, const Uint8* b)
{
    int largest = 0;
    for (std::size_t c = 0; c < kChannels; ++c) {
        // Widened to int before subtracting, so 10 against 250 gives 240 whichever side is larger.
        // Alpha counts like the colours.
        largest = std::max(largest, std::abs(int{a[c]} - int{b[c]}));
    }
    return largest;
}

std::string SizeText(const FrameImage& image)
{
    return std::to_string(image.width) + " x " + std::to_string(image.height);
}

// The frame, and the difference picture when the sizes agree, next to the test's output.
void WriteMismatch(const FrameImage& actual, const FrameImage* golden,
                   const std::string& goldenPath, FrameTolerance tolerance, FrameComparison& result)
{
    // Only the file's stem is kept: goldens/menu.png gives menu.actual.png and menu.diff.png.
    const std::string stem = Utf8(PathFromUtf8(goldenPath).stem());
    const std::filesystem::path folder = OutputFolder();
    std::string problem;
    const std::string actualPath = Utf8(folder / (stem + ".actual.png"));
    if (actual.SavePng(actualPath, problem)) {
        result.actualPath = actualPath;
        result.message += "; actual frame: " + actualPath;
    } else {
        // A picture that cannot be saved only lengthens the message; its path in the result is not
        // set, and the comparison's own outcome stands.
        result.message += "; " + problem;
    }
    // Callers pass null when the golden could not be read or has another size, since Difference
    // walks both pictures with one index.
    if (golden == nullptr) {
        return;
    }
    const std::string differencePath = Utf8(folder / (stem + ".diff.png"));
    const FrameImage difference = GoldenFrame::Difference(actual, *golden, tolerance.channel);
    if (difference.SavePng(differencePath, problem)) {
        result.differencePath = differencePath;
        result.message += "; difference: " + differencePath;
    } else {
        result.message += "; " + problem;
    }
}

// A golden that cannot be read is a mismatch that says how it is written.
FrameComparison Unreadable(const FrameImage& actual, const std::string& goldenPath,
                           FrameTolerance tolerance, const std::string& problem)
{
    FrameComparison missing;
    missing.message = problem + " (" + GoldenFrame::kUpdateVariable + "=1 writes it)";
    WriteMismatch(actual, nullptr, goldenPath, tolerance, missing);
    return missing;
}

} // namespace

FrameComparison GoldenFrame::Compare(const FrameImage& actual, const FrameImage& golden,
                                     FrameTolerance tolerance)
{
    FrameComparison result;
    if (actual.width != golden.width || actual.height != golden.height) {
        result.message = "Frame is " + SizeText(actual) + ", golden " + SizeText(golden);
        return result;
    }
    // From here on both pictures must hold four bytes for each pixel of their common size; the
    // loop relies on it.
    const std::size_t pixels =
        static_cast<std::size_t>(actual.width) * static_cast<std::size_t>(actual.height);
    for (std::size_t i = 0; i < pixels; ++i) {
        const int difference = LargestChannelDifference(actual.rgba.data() + i * kChannels,
                                                        golden.rgba.data() + i * kChannels);
        result.largestDifference = std::max(result.largestDifference, difference);
        // A difference equal to the tolerance still passes: with channel 2, a pixel off by 2 is
        // not counted and one off by 3 is. The largest difference is recorded either way.
        result.differingPixels += difference > tolerance.channel ? 1 : 0;
    }
    const double share =
        pixels == 0 ? 0.0
                    : static_cast<double>(result.differingPixels) / static_cast<double>(pixels);
    // In a 640 x 480 frame with an allowed share of 0.0001, 30 differing pixels of 307200 match
    // and 31 do not.
    result.matches = share <= tolerance.share;
    std::ostringstream message;
    message << result.differingPixels << " of " << pixels << " pixels differ by more than "
            << tolerance.channel << " (largest difference " << result.largestDifference
            << "; allowed share " << tolerance.share << ")";
    result.message = message.str();
    return result;
}

FrameComparison GoldenFrame::Compare(const FrameImage& actual, const std::string& goldenPath,
                                     FrameTolerance tolerance)
{
    // Nothing is compared in this mode: matches tells only whether the frame was saved, and the
    // old golden is replaced.
    if (UpdatingGoldens()) {
        FrameComparison written;
        std::string problem;
        written.matches = actual.SavePng(goldenPath, problem);
        written.message = written.matches ? "Golden written: " + goldenPath : problem;
        return written;
    }
    std::vector<unsigned char> bytes;
    std::string problem;
    if (!png::ReadFile(goldenPath, bytes, problem)) {
        return Unreadable(actual, goldenPath, tolerance, problem);
    }
    // The header's size is compared before the pixels are decoded: a golden of another size
    // is a mismatch whatever it holds, however large it claims to be.
    int width = 0;
    int height = 0;
    std::string reason;
    if (!png::Size(bytes, width, height, reason)) {
        return Unreadable(actual, goldenPath, tolerance,
                          "Refused picture " + goldenPath + ": " + reason);
    }
    if (width != actual.width || height != actual.height) {
        FrameComparison sized;
        sized.message = goldenPath + ": Frame is " + SizeText(actual) + ", golden " +
                        std::to_string(width) + " x " + std::to_string(height);
        // No golden is passed, as its pixels have not been decoded and the sizes differ anyway.
        WriteMismatch(actual, nullptr, goldenPath, tolerance, sized);
        return sized;
    }
    FrameImage golden;
    if (!png::Decode(bytes, golden, reason)) {
        return Unreadable(actual, goldenPath, tolerance,
                          "Refused picture " + goldenPath + ": " + reason);
    }
    // Sizes are equal by now, so a mismatch here comes from the pixels and a difference picture
    // can be drawn.
    FrameComparison result = Compare(actual, golden, tolerance);
    if (!result.matches) {
        result.message = goldenPath + ": " + result.message;
        WriteMismatch(actual, &golden, goldenPath, tolerance, result);
    }
    return result;
}

FrameImage GoldenFrame::Difference(const FrameImage& actual, const FrameImage& golden,
                                   int channelTolerance)
{
    // Starts as a copy of the golden to get its size and a buffer of the right length; the loop
    // then overwrites every pixel.
    FrameImage difference{golden.width, golden.height, golden.rgba};
    const std::size_t pixels =
        static_cast<std::size_t>(golden.width) * static_cast<std::size_t>(golden.height);
    for (std::size_t i = 0; i < pixels; ++i) {
        Uint8* out = difference.rgba.data() + i * kChannels;
        const Uint8* want = golden.rgba.data() + i * kChannels;
        // The same measure and strict limit as in Compare, so the red pixels are exactly the ones
        // it counted.
        const bool differs =
            LargestChannelDifference(actual.rgba.data() + i * kChannels, want) > channelTolerance;
        // The golden at a quarter of its brightness in grey, so the red stands out.
        const auto grey = static_cast<Uint8>((want[0] + want[1] + want[2]) / 12);
        // Dividing the sum of three channels by 12 is their average divided by 4: 120, 90 and 60
        // give 22, and white gives 63.
        out[0] = differs ? 255 : grey;
        out[1] = differs ? 0 : grey;
        out[2] = differs ? 0 : grey;
        // Opaque whatever the golden's alpha, so a difference in a transparent area can still be
        // seen.
        out[3] = 255;
    }
    return difference;
}

} // namespace pinewhistle
