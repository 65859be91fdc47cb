// GoldenFrame: tolerance by channel and by share of pixels, the pictures a mismatch leaves and
// names, goldens written on request, goldens that cannot be read.
#include "TempDirectory.h"

#include <pinewhistle/testing/GoldenFrame.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

using namespace pinewhistle;

namespace {

// Sets an environment variable for one scope.
class ScopedVariable {
public:
    // Keeps the pointer it is given rather than a copy of the name, so the name must outlive the
    // object; a literal or a static constant does. The value is needed for the call alone.
    ScopedVariable(const char* variable, const std::string& value) : name(variable)
    {
#ifdef _WIN32
        _putenv_s(variable, value.c_str());
#else
        setenv(variable, value.c_str(), 1);
#endif
    }
    // Leaves the variable unset, so a test that runs later in the same process does not inherit
    // this one's folder or update request.
    ~ScopedVariable()
    {
#ifdef _WIN32
        _putenv_s(name, "");
#else
        unsetenv(name);
#endif
    }
    // A copy's destructor would unset the variable while the first object was still in scope.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name;
};

// One grey everywhere, 10 x 10 unless asked otherwise.
FrameImage Grey(Uint8 value, int width = 10, int height = 10)
{
    // The fill sets four bytes per pixel to the value, alpha included; the loop then makes alpha
    // opaque, starting at byte 3 and going on in steps of 4.
    FrameImage image{width, height,
                     std::vector<Uint8>(static_cast<std::size_t>(width * height * 4), value)};
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
    return image;
}

// Changes the red byte alone, in the first count pixels in row order: a count of 3 on a picture 10
// wide touches (0, 0), (1, 0) and (2, 0). The picture comes in by value, so the caller's stays as
// it was. The count must not exceed the number of pixels.
FrameImage WithPixels(FrameImage image, int count, Uint8 value)
{
    for (int i = 0; i < count; ++i) {
        image.rgba[static_cast<std::size_t>(i) * 4] = value;
    }
    return image;
}

std::string Utf8(const std::filesystem::path& path)
{
    // In C++20 u8string() holds char8_t, which does not convert to std::string by itself, so the
    // bytes are copied across.
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

} // namespace

TEST(GoldenFrame, ToleranceByChannelAndShare)
{
    struct Case {
        const char* name;
        FrameImage actual;
        FrameTolerance tolerance;
        bool matches;
        std::size_t differing;
    };
    const FrameImage golden = Grey(100);
    // The pictures have 100 pixels, so a share of 0.05 allows 5: five off still match, six do not,
    // and the differing pixels are counted in either case. The picture of another size is 5 x 20,
    // also 100 pixels, so the pixel count cannot give it away; its sides must be compared, and no
    // pixels are counted as differing.
    const Case cases[] = {
        {"the same", Grey(100), {}, true, 0},
        {"off by 2 within a channel tolerance of 2", Grey(102), {.channel = 2}, true, 0},
        {"off by 3 past a channel tolerance of 2", Grey(103), {.channel = 2}, false, 100},
        {"5 pixels off where 5 % may be", WithPixels(Grey(100), 5, 200), {.share = 0.05}, true, 5},
        {"6 pixels off where 5 % may be", WithPixels(Grey(100), 6, 200), {.share = 0.05}, false, 6},
        {"another size", Grey(100, 5, 20), {}, false, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const FrameComparison result = GoldenFrame::Compare(row.actual, golden, row.tolerance);
        EXPECT_EQ(result.matches, row.matches) << result.message;
        EXPECT_EQ(result.differingPixels, row.differing);
        EXPECT_EQ(result.message.find('\n'), std::string::npos);
    }
}

TEST(GoldenFrame, MismatchWritesTheFrameAndTheDifferenceAndNamesThem)
{
    TempDirectory dir;
    // Must be in place before Compare runs, as the paths expected below lie in this folder. It
    // lives to the end of the test.
    const ScopedVariable output(GoldenFrame::kOutputVariable, Utf8(dir.Path() / "out"));
    std::string problem;
    // The test does not create the goldens folder itself; saving the picture has to.
    const std::string goldenPath = Utf8(dir.Path() / "goldens" / "title.png");
    ASSERT_TRUE(Grey(100).SavePng(goldenPath, problem)) << problem;

    const FrameImage actual = WithPixels(Grey(100), 3, 250);
    const FrameComparison result = GoldenFrame::Compare(actual, goldenPath);
    ASSERT_FALSE(result.matches);
    // Both names come from the golden's: title.png gives title.actual.png and title.diff.png.
    EXPECT_EQ(result.actualPath, Utf8(dir.Path() / "out" / "title.actual.png"));
    EXPECT_EQ(result.differencePath, Utf8(dir.Path() / "out" / "title.diff.png"));
    EXPECT_NE(result.message.find(result.actualPath), std::string::npos) << result.message;
    EXPECT_NE(result.message.find(result.differencePath), std::string::npos) << result.message;

    FrameImage written;
    ASSERT_TRUE(FrameImage::LoadPng(result.actualPath, written, problem)) << problem;
    EXPECT_EQ(written.rgba, actual.rgba);
    FrameImage difference;
    ASSERT_TRUE(FrameImage::LoadPng(result.differencePath, difference, problem)) << problem;
    // Three pixels were changed, so (2, 0) is the last that differs and (3, 0) the first that does
    // not.
    EXPECT_EQ(difference.Pixel(2, 0).r, 255) << "a differing pixel is red";
    EXPECT_EQ(difference.Pixel(2, 0).g, 0);
    EXPECT_EQ(difference.Pixel(3, 0).r, difference.Pixel(3, 0).g) << "the rest is grey";
}

TEST(GoldenFrame, GoldensWrittenOnRequestThenMatched)
{
    TempDirectory dir;
    const std::string goldenPath = Utf8(dir.Path() / "new" / "play.png");
    {
        // The inner scope ends the update request before the comparisons below, which have to
        // judge the golden rather than write it.
        const ScopedVariable update(GoldenFrame::kUpdateVariable, "1");
        const FrameComparison written = GoldenFrame::Compare(Grey(7), goldenPath);
        EXPECT_TRUE(written.matches) << written.message;
    }
    EXPECT_TRUE(GoldenFrame::Compare(Grey(7), goldenPath).matches);
    // Proves that the file is really compared: 9 against 7 is past the default tolerance.
    EXPECT_FALSE(GoldenFrame::Compare(Grey(9), goldenPath).matches);
}

TEST(GoldenFrame, UnreadableGoldenIsAMismatchOfOneLine)
{
    TempDirectory dir;
    const ScopedVariable output(GoldenFrame::kOutputVariable, Utf8(dir.Path()));
    struct Case {
        const char* name;
        // No value means that no file is written for the row, which differs from a file with
        // unsuitable bytes.
        std::optional<std::string> bytes;
        const char* says;
    };
    // The short PNG is 16 bytes: the 8-byte signature, a chunk length of 13 (the \r) and the type
    // IHDR, with none of the header's data. Its length is passed because a plain literal would end
    // at the first NUL.
    const Case cases[] = {
        {"missing", std::nullopt, "Cannot read"},
        {"not a PNG", std::string("GIF89a and more"), ": not a PNG file ("},
        {"a PNG cut short", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), ": truncated ("},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const std::filesystem::path golden = dir.Path() / "golden.png";
        // The rows share one path, so the golden of the row before has to go first; removing a
        // file that is not there is no error.
        std::filesystem::remove(golden);
        if (row.bytes) {
            dir.Write("golden.png", *row.bytes);
        }
        const FrameComparison result = GoldenFrame::Compare(Grey(1), Utf8(golden));
        EXPECT_FALSE(result.matches);
        EXPECT_NE(result.message.find(row.says), std::string::npos) << result.message;
        // The message also names the variable that has goldens written, so whoever reads it learns
        // how to make one.
        EXPECT_NE(result.message.find(GoldenFrame::kUpdateVariable), std::string::npos);
        EXPECT_EQ(result.message.find('\n'), std::string::npos);
        // The frame is kept even when there is no readable golden to compare it with.
        EXPECT_TRUE(std::filesystem::exists(dir.Path() / "golden.actual.png"));
    }
}

namespace {

// The kit's own PNG of a grey picture, as bytes.
std::string GreyPng(const TempDirectory& dir, int width, int height)
{
    const std::filesystem::path path = dir.Path() / "grey.png";
    std::string problem;
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void. The
    // file in the directory is overwritten by a further call.
    EXPECT_TRUE(Grey(1, width, height).SavePng(Utf8(path), problem)) << problem;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites four bytes in place, highest first, so at + 3 must lie inside the string. 16000 is
// 0x3E80 and is written as 00 00 3E 80: the shifts are 24, 16, 8 and 0, and the cast keeps the low
// byte of each.
void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
    }
}

} // namespace

// A golden is judged by its header before its pixels are decoded, and refused in the kit's
// words: oversized, truncated, damaged, never the decoder's own tokens.
TEST(GoldenFrame, GoldensAreJudgedByTheirHeaderAndRefusedInPlainWords)
{
    TempDirectory dir;
    const ScopedVariable output(GoldenFrame::kOutputVariable, Utf8(dir.Path()));
    const std::string good = GreyPng(dir, 10, 10);
    // The first byte of image data, just past the chunk's four-letter type.
    const std::size_t data = good.find("IDAT") + 4;
    std::string huge = good;
    // The width is at byte 16, after the signature (8), the chunk length (4) and the type (4); the
    // height follows at 20. 16000 is within 16384 a side, but 16000 x 16000 is 256 million pixels,
    // past 64 Mi (67108864), so it is the pixel limit that refuses this one.
    PutBigEndian(huge, 16, 16000);
    PutBigEndian(huge, 20, 16000);
    std::string wider = good;
    // Only the header changes; the pixels are still those of a 10 x 10 picture. The message can
    // speak of 12 x 10 only if the size is taken from the header.
    PutBigEndian(wider, 16, 12);
    std::string damaged = good;
    // These two bytes are the zlib header, and FF FF is not a valid one, so decompression fails at
    // once while the chunks around it keep their lengths.
    damaged[data] = '\xFF';
    damaged[data + 1] = '\xFF';
    // A chunk of no bytes before the image data (its CRC unchecked): stb once copied from null.
    std::string emptyFirst = good;
    // Eight bytes before the data is where the chunk starts, at its length. The 12 bytes put there
    // are a whole chunk: length 0, type IDAT and a CRC field.
    emptyFirst.insert(data - 8, std::string("\0\0\0\0IDAT\0\0\0\0", 12));
    struct Case {
        const char* name;
        std::string bytes;
        std::string says;
    };
    // The closing IEND chunk takes 12 bytes, so cutting 20 also removes the image chunk's 4-byte
    // CRC and the last 4 bytes of its data.
    const Case cases[] = {
        {"16000 x 16000 in a small file", huge,
         ": 16000 x 16000 pixels, none or more than a frame may have (16384 a side, 64 Mi pixels)"},
        {"another size by its header", wider, ": Frame is 10 x 10, golden 12 x 10"},
        {"its image data cut short", good.substr(0, good.size() - 20), ": truncated ("},
        {"its image data damaged", damaged, ": damaged ("},
        {"an empty first image data chunk", emptyFirst,
         ": damaged (an empty first image data chunk) ("},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const std::string golden = Utf8(dir.Write("golden.png", row.bytes));
        const FrameComparison result = GoldenFrame::Compare(Grey(1), golden);
        EXPECT_FALSE(result.matches);
        // The path and the reason are searched for as one string, so the reason has to follow the
        // path directly.
        EXPECT_NE(result.message.find(golden + row.says), std::string::npos) << result.message;
        EXPECT_EQ(result.message.find('\n'), std::string::npos);
    }
    // The unedited bytes still match, so the refusals above come from the edits and not from the
    // way the file was made.
    EXPECT_TRUE(GoldenFrame::Compare(Grey(1), Utf8(dir.Write("golden.png", good))).matches);
}

// A golden path that names no regular file is never opened: a FIFO would block, a device read
// for ever, a folder throw from the stream that read it.
TEST(GoldenFrame, GoldenPathsThatAreNoRegularFileAreRefusedUnopened)
{
    TempDirectory dir;
    const ScopedVariable output(GoldenFrame::kOutputVariable, Utf8(dir.Path()));
    // The directory itself is the one path tried on every platform; the FIFO and device paths need
    // POSIX calls.
    std::vector<std::string> paths = {Utf8(dir.Path())};
#if !defined(_WIN32)
    const std::filesystem::path fifo = dir.Path() / "fifo.png";
    EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path zeros = dir.Path() / "zeros.png";
    // The link is named like a picture but leads to a device, so the check has to look at what the
    // link points to.
    std::filesystem::create_symlink("/dev/zero", zeros);
    paths.insert(paths.end(), {Utf8(fifo), "/dev/zero", Utf8(zeros)});
#endif
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const FrameComparison result = GoldenFrame::Compare(Grey(1), path);
        EXPECT_FALSE(result.matches);
        // rfind with position 0 tests for a prefix: Compare may add more after this text, while
        // LoadPng below must give exactly this line.
        EXPECT_EQ(result.message.rfind("Cannot read " + path + ": no regular file there", 0), 0u)
            << result.message;
        FrameImage image;
        std::string problem;
        EXPECT_FALSE(FrameImage::LoadPng(path, image, problem));
        EXPECT_EQ(problem, "Cannot read " + path + ": no regular file there");
    }
}
