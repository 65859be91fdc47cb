// FrameImage: PNG files back as written, and animated PNGs whose first frame any reader shows,
// with a control chunk per frame and the rest as frame data; frames that cannot make one are
// refused with one line.
#include "TempDirectory.h"

#include <pinewhistle/testing/FrameImage.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace pinewhistle;

namespace {

// Builds small pictures in memory, saves them as an animated PNG and checks the result twice:
// through the kit's own reader, which gives back the first frame, and by looking for chunk names
// in the raw file bytes. A second test passes sets of frames that cannot be saved and expects a
// one-line problem naming the path, with no file left behind. Both work in a temporary directory.
FrameImage Filled(int width, int height, Uint8 red)
{
    FrameImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        // Blue carries the pixel's index, 0 to 23 for a 6 x 4 picture, so swapped or shifted
        // pixels show up in a comparison; red tells the frames apart.
        image.rgba.insert(image.rgba.end(), {red, 40, static_cast<Uint8>(i), 255});
    }
    return image;
}

std::size_t Count(const std::string& bytes, const std::string& what)
{
    std::size_t count = 0;
    // The search resumes one byte after each hit, so overlapping matches would count too.
    for (std::size_t at = bytes.find(what); at != std::string::npos;
         at = bytes.find(what, at + 1)) {
        ++count;
    }
    return count;
}

std::string Utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

} // namespace

TEST(FrameImage, AnimatedPngHoldsEveryFrameAndShowsTheFirst)
{
    TempDirectory dir;
    const std::string path = Utf8(dir.Path() / "play.png");
    const std::vector<FrameImage> frames{Filled(6, 4, 10), Filled(6, 4, 120), Filled(6, 4, 250)};
    std::string problem;
    ASSERT_TRUE(FrameImage::SaveAnimatedPng(frames, 40, path, problem)) << problem;

    FrameImage first;
    ASSERT_TRUE(FrameImage::LoadPng(path, first, problem)) << problem;
    EXPECT_EQ(first.rgba, frames[0].rgba);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t control = bytes.find("acTL");
    ASSERT_NE(control, std::string::npos);
    // A chunk's data follows its four-letter type: here two big-endian 32-bit numbers, 3 frames
    // and 0 plays, which means without end. The length 8 is given because the text holds NULs.
    EXPECT_EQ(bytes.substr(control + 4, 8), std::string("\0\0\0\3\0\0\0\0", 8))
        << "3 frames, looping";
    EXPECT_EQ(Count(bytes, "fcTL"), 3u);
    // The first frame's pixels are in the ordinary IDAT, so three frames leave two to store as
    // fdAT.
    EXPECT_EQ(Count(bytes, "fdAT"), 2u);
}

TEST(FrameImage, AnimationsThatCannotBeMadeAreRefusedWithOneLine)
{
    TempDirectory dir;
    const std::string path = Utf8(dir.Path() / "bad.png");
    struct Case {
        const char* name;
        std::vector<FrameImage> frames;
        int frameMs;
    };
    // 65536 is one more than a 16-bit delay can hold.
    const Case cases[] = {
        {"no frames", {}, 40},
        {"frames of two sizes", {Filled(6, 4, 0), Filled(4, 6, 0)}, 40},
        {"a delay past 16 bits", {Filled(6, 4, 0)}, 65536},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        std::string problem;
        EXPECT_FALSE(FrameImage::SaveAnimatedPng(row.frames, row.frameMs, path, problem));
        EXPECT_NE(problem.find(path), std::string::npos) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}
